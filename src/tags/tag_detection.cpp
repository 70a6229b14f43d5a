#include "tags/tag_detection.h"

#include <algorithm>
#include <optional>

#include "tags/ape.h"
#include "tags/id3_layout.h"
#include "tags/id3_reader.h"
#include "tags/id3v1.h"

namespace {

// Each of these returns where its tag meets the audio, or nothing when there is no such tag.

std::optional<std::uint64_t> ReadID3v2(ByteSource& source, TagList& list) {
  if (source.Size() <= kID3HeaderSize) return std::nullopt;
  const auto header = ID3_ParseHeader(AsBytes(source.ReadAtMost(0, kID3HeaderSize)));
  if (!header || header->revision != 0) return std::nullopt;

  const std::uint64_t bodyEnd = kID3HeaderSize + header->bodySize;
  if (bodyEnd < source.Size()) {
    const auto tag = source.Read(0, bodyEnd);
    if (!tag) return std::nullopt;
    ID3_ReadFrames(AsBytes(*tag), list);
  }
  return std::min<std::uint64_t>(header->TagSize(), source.Size());
}

std::optional<std::uint64_t> ReadAPE(ByteSource& source, std::uint64_t begin, TagList& list) {
  const auto tag = APE_FindTag(source, begin, source.Size());
  if (!tag) return std::nullopt;
  if (tag->start > begin) {
    const auto items = source.Read(tag->itemsOffset, tag->itemsSize);
    if (!items) return std::nullopt;
    APE_ReadItems(AsBytes(*items), tag->itemCount, list);
  }
  return tag->start;
}

std::optional<std::uint64_t> ReadID3v1(ByteSource& source, std::uint64_t begin, TagList& list) {
  if (source.Size() - begin <= kID3v1Size) return std::nullopt;
  const std::uint64_t start = source.Size() - kID3v1Size;
  const std::string block = source.ReadAtMost(start, kID3v1Size);
  if (!ID3_IsV1Block(AsBytes(block))) return std::nullopt;
  ID3_ReadV1(AsBytes(block), list);
  return start;
}

}  // namespace

FoundTags Tag_ReadAllTags(ByteSource& source, TagList& list) {
  const auto id3v2End = ReadID3v2(source, list);
  const std::uint64_t begin = id3v2End.value_or(0);
  auto audioEnd = ReadAPE(source, begin, list);
  if (!audioEnd) audioEnd = ReadID3v1(source, begin, list);
  return {id3v2End.has_value() + audioEnd.has_value(), begin, audioEnd.value_or(source.Size())};
}
