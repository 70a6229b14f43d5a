#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "tags/byte_writer.h"
#include "tags/ixml.h"
#include "tags/xml_text.h"

namespace {

constexpr std::string_view kOpening = R"(<?xml version="1.0" encoding="UTF-8"?><BWFXML>)";
constexpr std::string_view kClosing = "</BWFXML>";
constexpr std::string_view kSchemes[] = {"ASWG:", "BWF:", "IXML:"};

constexpr std::string_view kTimeReference = "BWF_TIME_REFERENCE";
constexpr std::string_view kOriginationTime = "BWF_ORIGINATION_TIME";

constexpr std::pair<std::string_view, std::string_view> kBroadcastElements[] = {
    {"Description", "BWF_DESCRIPTION"},
    {"Originator", "BWF_ORIGINATOR"},
    {"OriginatorReference", "BWF_ORIGINATOR_REFERENCE"},
    {"OriginationDate", "BWF_ORIGINATION_DATE"},
    {"OriginationTime", kOriginationTime},
    {"TimeReference", kTimeReference},
    {"Version", "BWF_VERSION"},
    {"LoudnessValue", "BWF_LOUDNESS_VALUE"},
    {"LoudnessRange", "BWF_LOUDNESS_RANGE"},
    {"MaxTruePeakLevel", "BWF_MAX_TRUE_PEAK_LEVEL"},
    {"MaxMomentaryLoudness", "BWF_MAX_MOMENTARY_LOUDNESS"},
    {"MaxShortTermLoudness", "BWF_MAX_SHORT_TERM_LOUDNESS"},
};

// Where a record goes in the document.
struct Placement {
  std::string_view group;  // Empty for directly under the root.
  std::string_view name;
};

bool HasWrittenScheme(std::string_view key) {
  return std::ranges::any_of(kSchemes, [&](auto scheme) { return key.starts_with(scheme); });
}

std::optional<Placement> PlacementOf(std::string_view key) {
  if (!HasWrittenScheme(key)) return std::nullopt;
  const std::string_view rest = key.substr(key.find(':') + 1);
  if (HasWrittenScheme(rest)) return std::nullopt;

  if (key.starts_with("ASWG:")) return Placement{"ASWG", rest};
  if (key.starts_with("IXML:USER:")) return Placement{"USER", Tag_SplitUserKey(rest, {}).name};
  if (key.starts_with("IXML:")) return Placement{{}, rest};
  for (const auto& [field, element] : kBroadcastElements) {
    if (rest == field) return Placement{"BEXT", element};
  }
  return std::nullopt;
}

std::string Element(const std::string& name, const std::string& content) {
  return '<' + name + '>' + content + "</" + name + '>';
}

std::string TimeReferenceElements(std::string_view value) {
  const auto samples = static_cast<std::uint64_t>(IXML_ParseInt64(value));
  if (samples == 0) return {};
  const std::string name(kTimeReference);
  return Element(name + "_HIGH", std::to_string(samples >> 32)) +
         Element(name + "_LOW", std::to_string(samples & UINT32_MAX));
}

std::string RecordElements(const Placement& placement, std::string_view value) {
  if (placement.name == kTimeReference && placement.group != "USER") {
    return TimeReferenceElements(value);
  }
  const bool lacksSeconds =
      placement.name == kOriginationTime && value.size() == std::string_view("hh:mm").size();
  return Element(XML_MakeName(placement.name), XML_EscapeText(value) + (lacksSeconds ? ":00" : ""));
}

std::string GroupChange(std::string_view from, std::string_view to) {
  std::string tags;
  if (from == to) return tags;
  if (!from.empty()) tags.append("</").append(from).append(">");
  if (!to.empty()) tags.append("<").append(to).append(">");
  return tags;
}

}  // namespace

bool IXML_HasKeys(const TagList& list) {
  return TagList_HasScheme("IXML", list) || TagList_HasScheme("ASWG", list) ||
         TagList_HasScheme("BWF", list);
}

int IXML_BuildChunk(YVK_HeapBuffer& output, const TagList& list, int minimumSize) try {
  std::string document;
  std::string_view openGroup;
  for (const auto& [key, value] : list) {
    const auto placement = PlacementOf(key);
    if (!placement || placement->name.empty() || !Tag_IsReadableValue(value)) continue;
    if (document.empty()) document = kOpening;
    document += GroupChange(std::exchange(openGroup, placement->group), placement->group);
    document += RecordElements(*placement, value);
  }
  if (document.empty()) return 0;

  document.append(GroupChange(openGroup, {})).append(kClosing);
  return Tag_AppendBlock(output, TerminatedToEvenSize(document, std::max(minimumSize, 0)));
} catch (const std::bad_alloc&) {
  return 0;
}
