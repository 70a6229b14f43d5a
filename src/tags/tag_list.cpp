#include "tags/tag_list.h"

#include <algorithm>

#include "foundation/ascii.h"

namespace {

constexpr int kLastKeyNumber = 99;
constexpr std::size_t kMaxNumberedKeyBytes = 2047;

}  // namespace

bool Tag_IsReadableValue(std::string_view value) {
  return !value.empty() && !value.starts_with("[Binary data]");
}

std::string_view TagList_Value(const TagList& list, std::string_view key) {
  const std::string* value = list.Find(key);
  return value ? std::string_view(*value) : std::string_view();
}

void TagList_AddUnique(TagList& list, std::string_view key, std::string_view value) {
  std::string candidate(key);
  for (int number = 2; list.Contains(candidate); ++number) {
    if (number > kLastKeyNumber) return;
    candidate = (std::string(key) + ':' + std::to_string(number)).substr(0, kMaxNumberedKeyBytes);
  }
  list.Insert(candidate, std::string(value));
}

int TagList_AddPairs(std::span<const TagPair> pairs, TagList& list) {
  for (const auto& [key, value] : pairs) list.AddUnsorted(key, std::string(value));
  if (!pairs.empty()) list.Resort();
  return static_cast<int>(pairs.size());
}

void TagList_CopyFrom(const TagList& source, TagList& destination) {
  if (&source == &destination) return;
  destination.DeleteAll();
  for (const auto& [key, value] : source) destination.AddUnsorted(key, value);
  destination.Resort();
}

bool TagList_HasScheme(std::string_view scheme, const TagList& list) {
  const TagList::Record* first = list.Enumerate(list.LowerBound(scheme));
  return !scheme.empty() && first && StartsWithNoCase(first->key, scheme);
}

bool TagList_RemoveByPrefix(std::string_view prefix, TagList& list) {
  if (!TagList_HasScheme(prefix, list)) return false;
  do {
    list.DeleteAt(list.LowerBound(prefix));
  } while (TagList_HasScheme(prefix, list));
  return true;
}

bool Tag_IsPictureKey(std::string_view key) {
  return key.starts_with("ID3:APIC") || key.starts_with("FLACPIC:APIC");
}

void TagList_RemovePictures(TagList& list) {
  list.DeleteIf([](const TagList::Record& record) { return Tag_IsPictureKey(record.key); });
}

TagUserField Tag_SplitUserKey(std::string_view key, std::string_view value) {
  if (const auto colon = key.find(':'); colon != key.npos) return {key.substr(colon + 1), value};
  if (const auto equals = value.find('='); equals != value.npos) {
    return {value.substr(0, equals), value.substr(equals + 1)};
  }
  return {"User", value, false};
}

bool Tag_IsUserKey(std::string_view name, std::string_view prefix) {
  return name.substr(0, name.find(':')) == prefix;
}

std::string Tag_DupBounded(std::string_view text, std::size_t maxBytes) {
  return std::string(text.substr(0, std::min(maxBytes, text.find('\0'))));
}
