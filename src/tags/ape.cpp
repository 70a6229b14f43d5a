/*
 * Converts between the bytes of an APEv2 tag and the records of a tag list. Reading starts with
 * APE_FindTag, which works back from the footer to the item range; the caller fetches those bytes
 * and hands them to APE_ReadItems. Writing runs the other way: APE_BuildTag picks and cleans the
 * records that may become items, and APE_JoinItems puts a header and a footer around them. Item
 * values are views in both directions, so the bytes or the list behind them must outlive the
 * items.
 */
#include "tags/ape.h"

#include <algorithm>
#include <new>

#include "foundation/ascii.h"
#include "tags/byte_writer.h"

namespace {

constexpr std::string_view kScheme = "APE:";
constexpr std::string_view kPreamble = "APETAGEX";
constexpr std::uint32_t kVersion = 2000;
constexpr std::uint32_t kFooterSize = 32;  // A header has the same layout.
constexpr std::size_t kReservedBytes = 8;

constexpr std::uint32_t kHasHeader = 0x80000000;
constexpr std::uint32_t kHeaderFlags = 0xE0000000;
constexpr std::uint32_t kFooterFlags = 0xD0000000;

constexpr std::size_t kMinKeyBytes = 2;
constexpr std::size_t kMaxKeyBytes = 255;
constexpr std::string_view kForbiddenKeys[] = {"ID3", "TAG", "OggS", "MP+"};

// The value's size is stored ahead of the key but applies only to the bytes after the key's
// terminator, so the key has to be taken first.
std::optional<APEItem> TakeItem(ByteReader& in) {
  const auto size = in.ReadU32LE();
  const auto flags = in.ReadU32LE();
  if (!size || !flags) return std::nullopt;
  const auto key = in.TakeTerminatedText();
  const auto value = in.TakeText(*size);
  if (!key || !value) return std::nullopt;
  return APEItem{std::string(*key), *value, *flags};
}

bool IsAllowedKey(std::string_view key) {
  return key.size() >= kMinKeyBytes && key.size() <= kMaxKeyBytes &&
         std::ranges::none_of(kForbiddenKeys, [&](auto name) { return EqualsNoCase(key, name); });
}

std::optional<APEItem> ItemFor(std::string_view key, std::string_view value) {
  if (!key.starts_with(kScheme) || !Tag_IsReadableValue(value)) return std::nullopt;
  TagUserField field{key.substr(kScheme.size()), value};
  if (Tag_IsUserKey(field.name, "User Defined")) field = Tag_SplitUserKey(field.name, value);
  if (!IsAllowedKey(field.name)) return std::nullopt;

  APEItem item{std::string(field.name), field.value};
  // Bytes outside printable ASCII become one space each, so a two-byte UTF-8 letter gives two
  // spaces. The length stays the same and the size check above still holds.
  std::ranges::replace_if(
      item.key, [](unsigned char c) { return c < ' ' || c > '~'; }, ' ');
  return item;
}

}  // namespace

std::optional<APELocation> APE_FindTag(ByteSource& source, std::uint64_t begin, std::uint64_t end) {
  if (end <= begin + kFooterSize) return std::nullopt;
  const auto footer = source.Read(end - kFooterSize, kFooterSize);
  if (!footer) return std::nullopt;
  ByteReader in(*footer);
  if (!in.SkipIf(kPreamble) || in.ReadU32LE() != kVersion) return std::nullopt;

  // The footer was read whole, so these three numbers, at bytes 12 to 23 of its 32, are present.
  const std::uint32_t size = *in.ReadU32LE();  // Of the items and the footer.
  const auto count = static_cast<std::int32_t>(*in.ReadU32LE());
  const std::uint64_t headerSize = *in.ReadU32LE() & kHasHeader ? kFooterSize : 0;
  const std::uint64_t total = size + headerSize;
  // With a range of 0 to 1000, a size of 200 and a header, the total is 232: the tag starts at
  // 768, its items at 800, and they take 168 bytes.
  const std::uint64_t start = end - std::min(total, end - begin);
  // A size below 32 would wrap around in the subtraction for itemsSize.
  if (size < kFooterSize || total > end - begin) return APELocation{.start = start};
  return APELocation{start, end - size, size - kFooterSize, count, true};
}

std::vector<APEItem> APE_SplitItems(ByteSpan items, int count) {
  std::vector<APEItem> found;
  ByteReader in(items);
  // The stored count is only an upper limit; a negative one yields no items.
  while (std::ssize(found) < count) {
    auto item = TakeItem(in);
    if (!item) break;
    found.push_back(std::move(*item));
  }
  return found;
}

bool APE_ReadItems(ByteSpan items, int count, TagList& list) try {
  const auto found = APE_SplitItems(items, count);
  for (const APEItem& item : found) {
    const std::string key = std::string(kScheme) + item.key;
    if (item.value.empty()) {
      list.Delete(key);
    } else {
      list.Insert(key, Tag_DupBounded(item.IsText() ? item.value : kTagBinaryPlaceholder));
    }
  }
  return !found.empty();
} catch (const std::bad_alloc&) {
  return false;
}

std::string APE_JoinItems(std::span<const APEItem> items) {
  if (items.empty()) return {};
  std::string body;
  for (const auto& [key, value, flags] : items) {
    body.append(LittleEndian(value.size()) + LittleEndian(flags) + key + '\0').append(value);
  }
  // The size covers the items and one footer but not the header: a body of 100 bytes gives 132 in
  // both places.
  const auto boundary = [&](std::uint32_t flags) {
    return std::string(kPreamble) + LittleEndian(kVersion) +
           LittleEndian(body.size() + kFooterSize) + LittleEndian(items.size()) +
           LittleEndian(flags) + std::string(kReservedBytes, '\0');
  };
  return boundary(kHeaderFlags) + body + boundary(kFooterFlags);
}

int APE_BuildTag(YVK_HeapBuffer& output, const TagList& list) try {
  std::vector<APEItem> items;
  for (const auto& [key, value] : list) {
    if (auto item = ItemFor(key, value)) items.push_back(std::move(*item));
  }
  return Tag_AppendBlock(output, APE_JoinItems(items));
} catch (const std::bad_alloc&) {
  return 0;
}
