#include <new>

#include "foundation/ascii.h"
#include "tags/ixml.h"
#include "tags/xml_parser.h"

namespace {

constexpr std::size_t kMinDocumentBytes = 20;
constexpr std::size_t kMaxKeyBytes = 512;

// The sound-effects extension is a scheme of its own.
std::string_view StoredKey(std::string_view path) {
  return path.starts_with("IXML:ASWG:") ? path.substr(path.find(':') + 1) : path;
}

void IXML_FlattenElement(const std::string& prefix, const yvk_xml_element& element, TagList& list) {
  const bool hasKey = !EqualsNoCase(element.name, "BWFXML");
  const std::string path = hasKey ? (prefix + ':' + element.name).substr(0, kMaxKeyBytes) : prefix;
  if (hasKey && !element.text.empty()) TagList_AddUnique(list, StoredKey(path), element.text);
  for (const yvk_xml_element& child : element.children) IXML_FlattenElement(path, child, list);
}

}  // namespace

bool IXML_Read(ByteSpan bytes, TagList& list) try {
  const std::string_view text = AsText(bytes);
  if (text.size() < kMinDocumentBytes) return false;

  // Starting at the root passes over byte-order marks and whatever else recorders put before it.
  // The root is looked for to the very end, so that an empty document is found as well.
  const std::size_t root = FindNoCase(text, "<BWFXML>");
  const std::size_t start = root != text.npos ? root : text.size() - kMinDocumentBytes;
  yvk_xml_parser parser(text.substr(start));
  if (parser.Parse() || !parser.Root()) return false;
  IXML_FlattenElement("IXML", *parser.Root(), list);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

std::int64_t IXML_ParseInt64(std::string_view text) {
  const bool negative = text.starts_with('-');
  std::uint64_t magnitude = 0;
  for (const char c : text.substr(negative ? 1 : 0)) {
    if (!IsAsciiDigit(c)) break;
    magnitude = magnitude * 10 + (c - '0');
  }
  return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}
