#include "tags/properties_text.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/utf8.h"
#include "tags/tag_fields.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kIndent = "    ";
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxHeaderBytes = 256;
constexpr std::size_t kMaxFieldValueBytes = 2047;
constexpr std::size_t kMaxSchemeBytes = 255;

// Records of this scheme continue the section of the fields.
constexpr std::string_view kFieldsScheme = "mex";

std::string Line(std::string_view content, std::size_t maxBytes = kMaxLineBytes) {
  return std::string(CutUTF8(content, maxBytes - kLineEnd.size())).append(kLineEnd);
}

// A value of several lines starts on a line of its own.
std::string ValueLine(std::string_view label, std::string_view value) {
  const std::string_view separator = value.find('\n') != value.npos ? kLineEnd : " ";
  return Line(std::string(kIndent).append(label).append(":").append(separator).append(value));
}

std::string Section(std::string_view header, const std::string& lines) {
  return lines.empty() ? lines : Line(header) + lines;
}

std::string FieldLines(const TagList& list) {
  std::string lines;
  for (int index = 0; const auto field = Tag_GetField(index); ++index) {
    if (const auto value = Tag_GetFieldValue(field->name, list)) {
      lines += ValueLine(field->displayName, CutUTF8(*value, kMaxFieldValueBytes));
    }
  }
  return lines;
}

std::string SchemeSections(const TagList& list, std::string_view openScheme) {
  std::string lines;
  for (const auto& record : list) {
    std::string_view label = record.key;
    if (label.empty() || !Tag_IsReadableValue(record.value)) continue;
    if (const std::size_t colon = label.find(':'); colon != label.npos) {
      const std::string_view scheme = label.substr(0, std::min(colon, kMaxSchemeBytes));
      if (!openScheme.starts_with(scheme)) {
        openScheme = scheme;
        lines += Line(std::string(scheme) + " tags:", kMaxHeaderBytes);
      }
      label.remove_prefix(scheme.size() + 1);
    }
    lines += ValueLine(label, record.value);
  }
  return lines;
}

std::string UnreadableLines(const TagList& list) {
  std::string lines;
  for (const auto& [key, value] : list) {
    if (key.empty() || Tag_IsReadableValue(value)) continue;
    const char* note = StartsWithNoCase(key, "smed") ? " (proprietary Soundminer metadata)" : "";
    lines += Line(std::string(kIndent) + key + note);
  }
  return lines;
}

}  // namespace

void Tag_FormatPropertiesText(YVK_String& text, const TagList& list) {
  const std::string fields = FieldLines(list);
  text.Append(Section("Metadata:", fields));
  text.Append(SchemeSections(list, fields.empty() ? "" : kFieldsScheme));
  text.Append(Section("Other file sections:", UnreadableLines(list)));
}
