// New values go into the ID3v2 tag. An APE tag or an ID3v1 block is never added, but what one says
// about a changed field is brought up to date, or the old value would live on there.

#include <algorithm>

#include "foundation/number_text.h"
#include "foundation/utf8.h"
#include "host/media/containers.h"
#include "host/media/id3_editor.h"
#include "host/media/mpeg_audio.h"
#include "tags/ape.h"
#include "tags/id3_layout.h"
#include "tags/id3_reader.h"
#include "tags/id3v1.h"

namespace host {
namespace {

// ID3v2, the audio, APE, ID3v1: each tag may be missing.
struct Layout {
  // Also the size of the ID3v2 tag, cut to the file's length; 0 without a tag.
  std::uint64_t audioBegin = 0;
  std::uint64_t audioEnd = 0;
  std::optional<APELocation> ape;
  // The whole block, or empty when none was found.
  std::string id3v1;
};

// Narrows the audio range from both ends. An APE tag is looked for at the very end first, then in
// front of an ID3v1 block.
Layout FindTags(ByteSource& source) {
  Layout layout;
  const auto id3v2 = ID3_ParseHeader(AsBytes(source.ReadAtMost(0, kID3HeaderSize)));
  if (id3v2) layout.audioBegin = std::min<std::uint64_t>(id3v2->TagSize(), source.Size());
  layout.audioEnd = source.Size();

  auto ape = APE_FindTag(source, layout.audioBegin, layout.audioEnd);
  if (!ape && layout.audioEnd - layout.audioBegin > kID3v1Size) {
    const std::string block = source.ReadAtMost(layout.audioEnd - kID3v1Size, kID3v1Size);
    if (ID3_IsV1Block(AsBytes(block))) layout.id3v1 = block;
    // Subtracts nothing when the block was not ID3v1.
    layout.audioEnd -= layout.id3v1.size();
    ape = APE_FindTag(source, layout.audioBegin, layout.audioEnd);
  }
  // A tag that does not fit stays inside the audio range, so an edit copies its bytes along with
  // the audio.
  if (ape && ape->fits) {
    layout.ape = ape;
    layout.audioEnd = ape->start;
  }
  return layout;
}

bool AddApeTag(ByteSource& source, const Layout& layout, const TagList& changes, Rewrite& file) {
  const APELocation& ape = *layout.ape;
  const std::string bytes = source.ReadAtMost(ape.itemsOffset, ape.itemsSize);
  auto items = APE_SplitItems(AsBytes(bytes), ape.itemCount);
  const auto changeOf = [&](const APEItem& item) { return changes.Find("APE:" + item.key); };
  // Without a changed item the tag is copied byte for byte, even if its items could not all be
  // split.
  if (std::ranges::none_of(items, changeOf)) {
    file.Keep(ape.start, source.Size() - layout.id3v1.size());
    return true;
  }
  // Writing the tag anew from fewer items than it claims would lose the others.
  if (std::ssize(items) != ape.itemCount) return false;

  for (APEItem& item : items) {
    if (const std::string* value = changeOf(item)) item = {item.key, *value};
  }
  // Removes the items whose change was a removal, which has the empty text as its value.
  std::erase_if(items, [](const APEItem& item) { return item.value.empty(); });
  file.Add(APE_JoinItems(items));
  return true;
}

std::string EditId3v1(std::string block, const TagList& changes) {
  const bool hasTrack = ID3_HasV1Track(AsBytes(block));
  ID3v1Field comment = kID3v1Comment;
  // The track number takes the last two bytes of the comment: a zero and the number.
  if (hasTrack) comment.size -= 2;

  for (const auto& [key, offset, size] :
       {kID3v1Title, kID3v1Artist, kID3v1Album, kID3v1Year, comment}) {
    const std::string* value = changes.Find(key);
    if (!value) continue;
    // A value beyond plain ASCII blanks the field, so that the old value does not remain there.
    std::string field = YVK_HasUTF8(*value) == kPlainAscii ? *value : "";
    // Cuts a long value and fills a short one with zeros; the exact size keeps the fields behind
    // it in place.
    field.resize(size);
    block.replace(offset, size, field);
  }
  if (const std::string* track = changes.Find(kID3v1Track.key); track && hasTrack) {
    // The track has one byte: 12 is stored as it is, while 300 or a negative number becomes 0.
    const int number = ParseInt(*track);
    block[kID3v1Track.offset] = static_cast<char>(number > 0 && number <= UINT8_MAX ? number : 0);
  }
  // This field holds a number, not a name. The new genre is not looked up, so a change to any
  // value marks the genre as unset.
  if (changes.Contains(kID3v1Genre.key))
    block[kID3v1Genre.offset] = static_cast<char>(kID3v1NoGenre);
  return block;
}

}  // namespace

std::optional<MediaFile> ReadMp3(ByteSource& source) {
  const Layout layout = FindTags(source);
  const auto format = ReadMpegFormat(source, layout.audioBegin, layout.audioEnd);
  // Without an audio stream the file is not taken for MP3, whatever tags it has.
  if (!format) return std::nullopt;

  MediaFile file{*format, {}};
  ID3_ReadFrames(AsBytes(source.ReadAtMost(0, layout.audioBegin)), file.tags);
  if (const auto& ape = layout.ape) {
    APE_ReadItems(AsBytes(source.ReadAtMost(ape->itemsOffset, ape->itemsSize)), ape->itemCount,
                  file.tags);
  }
  ID3_ReadV1(AsBytes(layout.id3v1), file.tags);
  return file;
}

std::optional<Rewrite> EditMp3(ByteSource& source, const TagList& changes) {
  const Layout layout = FindTags(source);
  // Without an ID3v2 tag the range is empty, and EditId3Tag takes the empty text as no tag.
  const auto oldTag = source.Read(0, layout.audioBegin);
  const auto newTag = oldTag ? EditId3Tag(*oldTag, changes) : std::nullopt;
  if (!newTag) return std::nullopt;

  // The parts are added in file order: ID3v2, audio, APE, ID3v1. An ID3v1 block must stay last, as
  // it is found by its distance from the end.
  Rewrite file;
  file.Add(*newTag);
  file.Keep(layout.audioBegin, layout.audioEnd);
  if (layout.ape && !AddApeTag(source, layout, changes, file)) return std::nullopt;
  if (!layout.id3v1.empty()) file.Add(EditId3v1(layout.id3v1, changes));
  return file;
}

}  // namespace host
