/*
 * Rebuilds an ID3v2 tag from the raw frames that no change replaces and the new values. EditId3Tag
 * loads the old frames, drops the replaced ones, lets the tag writer join the rest with the
 * changes, then pads the result and renews its header. It gives up when a frame could not be
 * loaded, since the new tag would silently lose it.
 */
#include "host/media/id3_editor.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "host/media/rewrite.h"
#include "tags/id3_layout.h"
#include "tags/id3_raw_frames.h"
#include "tags/id3_writer.h"
#include "tags/pictures.h"

namespace host {
namespace {

constexpr std::string_view kUserTextPrefix = "ID3:TXXX:";

std::optional<ID3RawFrames> LoadFrames(std::string_view tag) {
  ID3RawFrames frames;
  const auto header = ID3_ParseHeader(AsBytes(tag));
  // An empty tag is a success without frames, unlike a damaged one, which gives nothing.
  if (tag.empty() || (header && header->bodySize == 0)) return frames;
  MemorySource source(tag);
  int dropped = 0;
  if (ID3_LoadRawFrames(source, frames, 0, &dropped) == 0 || dropped > 0) return std::nullopt;
  return frames;
}

// Unlike ID3_RemoveRawFrames this ignores the case of a name, and spares the comments with a
// description, in which players keep data of their own.
bool IsReplaced(const ID3RawFrame& frame, const TagList& changes) {
  if (frame.id == "APIC") return changes.Contains(kID3PictureKeys.file);
  if (frame.id == "TXXX") {
    return changes.Contains(std::string(kUserTextPrefix) + frame.Description().value_or(""));
  }
  return changes.Contains("ID3:" + frame.id) && (frame.id != "COMM" || frame.Description() == "");
}

// A picture's type or description makes no frame without a picture file, and an empty value is a
// removal.
bool AddsFrame(const TagList::Record& change) {
  const bool isFrame = !Tag_IsPictureKey(change.key) || change.key == kID3PictureKeys.file;
  return change.key.starts_with("ID3:") && isFrame && !change.value.empty();
}

}  // namespace

bool CanWriteId3Key(std::string_view key) {
  if (key.starts_with(kUserTextPrefix)) return key != kUserTextPrefix;
  // Without a colon find() gives npos, and adding 1 wraps to 0, so the whole key is taken as the
  // id.
  const std::string_view id = key.substr(key.find(':') + 1);
  const auto isIdCharacter = [](char c) { return IsAsciiUpper(c) || IsAsciiDigit(c); };
  const bool isText =
      id.size() == 4 && id.starts_with('T') && std::ranges::all_of(id, isIdCharacter);
  return (isText && id != "TXXX" && id != "TIME") || id == "COMM" || Tag_IsPictureKey(key);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the chunk editors take their data so.
std::optional<std::string> EditId3Tag(std::string oldTag, const TagList& changes) {
  auto frames = LoadFrames(oldTag);
  if (!frames) return std::nullopt;
  std::erase_if(*frames, [&](const ID3RawFrame& frame) { return IsReplaced(frame, changes); });
  // With no frame left and none to add, the tag itself goes.
  if (frames->empty() && std::ranges::none_of(changes, AddsFrame)) return "";

  TagList records = changes;
  records.Insert("ID3:COMM_LANG", "eng");  // Many players show a comment in no other language.
  YVK_HeapBuffer built;
  if (ID3_BuildTag(built, records, {.rawFrames = *frames}) == 0) return std::nullopt;

  std::string tag(AsText(built.Bytes()));
  // The added bytes are zeros, which ID3v2 readers take as padding.
  tag.resize(static_cast<std::size_t>(PaddedSize(tag.size(), oldTag.size())));
  if (tag.size() > kID3MaxSize) return std::nullopt;
  // The header was built for the unpadded tag. Its size field leaves out the header itself, so a
  // tag of 4096 bytes states 4086.
  return tag.replace(0, kID3HeaderSize, ID3_BuildHeader(tag.size() - kID3HeaderSize));
}

}  // namespace host
