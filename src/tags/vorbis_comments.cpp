/*
 * Converts between a Vorbis comment block and the records of a tag list, and looks up chapters
 * among those records. Reading splits the block into views, puts the scheme before each item and
 * cuts it at its first equals sign. Building turns records back into items and joins them, each
 * behind its length. The chapter lookup needs only the list and relies on its sorted order.
 */
#include "tags/vorbis_comments.h"

#include <algorithm>
#include <new>

#include "foundation/number_text.h"
#include "tags/byte_writer.h"

namespace {

constexpr std::string_view kScheme = "VORBIS:";
constexpr std::string_view kVendor = "TERVOX";
constexpr char kFramingByte = 1;

constexpr std::string_view kChapterPrefix = "VORBIS:CHAPTER";
// VORBIS:CHAPTER001 and VORBIS:CHAPTER001NAME share their first 14 + 3 = 17 bytes, which identify
// the chapter.
constexpr std::size_t kChapterKeyBytes = kChapterPrefix.size() + 3;

std::optional<std::string_view> TakeCountedText(ByteReader& in) {
  const auto length = in.ReadU32LE();
  return length ? in.TakeText(*length) : std::nullopt;
}

std::optional<std::string> ItemFor(std::string_view key, std::string_view value) {
  if (!key.starts_with(kScheme) || key == kScheme || !Tag_IsReadableValue(value))
    return std::nullopt;
  TagUserField field{key.substr(kScheme.size()), value};
  if (Tag_IsUserKey(field.name, "USER")) field = Tag_SplitUserKey(field.name, value);

  std::string item(field.name);
  const auto forbidden = [](unsigned char c) { return c < ' ' || c > '}' || c == '='; };
  // A reader ends the name at the first equals sign, so one inside the name becomes a blank, as
  // does each byte outside the range from blank to }.
  std::ranges::replace_if(item, forbidden, ' ');
  return item.append("=").append(field.value);
}

// The index of the chapter's first record.
std::optional<int> FindChapter(const TagList& list, int index) {
  std::string_view current;
  int count = 0;
  for (int at = list.LowerBound(kChapterPrefix); const auto* record = list.Enumerate(at); ++at) {
    if (!record->key.starts_with(kChapterPrefix)) break;
    const std::string_view chapter = std::string_view(record->key).substr(0, kChapterKeyBytes);
    // The count grows only when a new 17-byte group begins: with CHAPTER001, CHAPTER001NAME and
    // CHAPTER002, index 1 gives the third record. A negative index matches nothing.
    if (chapter != current && count++ == index) return at;
    current = chapter;
  }
  return std::nullopt;
}

// The text 01:02:03.500 gives (1 * 60 + 2) * 60 + 3 = 3723, plus 0.5. The three fields are
// required, the fraction is not.
std::optional<double> ParseChapterTime(std::string_view text) {
  constexpr int kFields = 3;
  double seconds = 0.0;
  for (int field = 1; field <= kFields; ++field) {
    const auto number = TakeInt(text);
    if (!number || (field < kFields && !text.starts_with(':'))) return std::nullopt;
    if (field < kFields) text.remove_prefix(1);
    seconds = seconds * 60 + *number;
  }
  if (!text.starts_with('.')) return seconds;
  const std::string_view fraction = text.substr(0, text.find_first_not_of("0123456789", 1));
  return seconds + ParseDouble(fraction);
}

}  // namespace

VorbisComments Vorbis_SplitComments(ByteSpan block) {
  VorbisComments comments;
  ByteReader in(block);
  const auto vendor = TakeCountedText(in);
  const auto count = in.ReadU32LE();
  if (!vendor || !count) return comments;

  comments.vendor = *vendor;
  // No memory is reserved by the announced count. If it exceeds what the block holds, the loop
  // ends at the first unreadable item, with complete still false.
  while (comments.items.size() < *count) {
    const auto item = TakeCountedText(in);
    if (!item) return comments;
    comments.items.push_back(*item);
  }
  comments.complete = true;
  comments.trailingBytes = in.Remaining();
  return comments;
}

std::string Vorbis_JoinComments(const VorbisComments& comments) {
  std::string block = LittleEndian(comments.vendor.size()).append(comments.vendor);
  block += LittleEndian(comments.items.size());
  for (const std::string_view item : comments.items)
    block.append(LittleEndian(item.size())).append(item);
  return block;
}

bool Vorbis_ReadComments(ByteSpan block, TagList& list) try {
  const VorbisComments comments = Vorbis_SplitComments(block);
  for (const std::string_view item : comments.items) {
    const std::string text = std::string(kScheme) + Tag_DupBounded(item);
    const std::size_t equals = text.find('=');
    if (equals == text.npos) return false;
    list.Insert(text.substr(0, equals), text.substr(equals + 1));
  }
  return comments.complete && comments.trailingBytes == 0;
} catch (const std::bad_alloc&) {
  return false;
}

int Vorbis_BuildComments(YVK_HeapBuffer& output, const TagList& list, VorbisFraming framing) try {
  if (framing == VorbisFraming::Flac && !TagList_HasScheme("VORBIS", list)) return 0;
  std::vector<std::string> items;
  for (const auto& [key, value] : list) {
    if (auto item = ItemFor(key, value)) items.push_back(std::move(*item));
  }
  // The joined block borrows the strings in items, so that vector must be final before the views
  // are made.
  std::string block = Vorbis_JoinComments({kVendor, {items.begin(), items.end()}});
  if (framing == VorbisFraming::Ogg) block += kFramingByte;
  return block.size() < kFlacMaxBlockSize ? Tag_AppendBlock(output, block) : 0;
} catch (const std::bad_alloc&) {
  return 0;
}

std::optional<VorbisChapter> Vorbis_GetChapter(const TagList& list, int index) {
  const auto at = FindChapter(list, index);
  if (!at) return std::nullopt;
  const auto& [key, time] = *list.Enumerate(*at);
  const auto seconds = ParseChapterTime(time);
  if (key.size() != kChapterKeyBytes || !seconds) return std::nullopt;

  const auto* next = list.Enumerate(*at + 1);
  // Sorting puts CHAPTER001NAME behind CHAPTER001, so only the next record is looked at. The
  // returned name is a view into the list and lasts no longer than that record.
  const bool named = next && next->key == key + "NAME";
  return VorbisChapter{*seconds, named ? std::string_view(next->value) : ""};
}
