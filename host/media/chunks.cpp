#include "host/media/chunks.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/byte_reader.h"
#include "tags/id3_reader.h"
#include "tags/id3_text.h"
#include "tags/ixml.h"
#include "tags/xmp.h"

namespace host {
namespace {

constexpr std::size_t kIdSize = 4;
constexpr std::uint64_t kFileHeaderSize = kChunkHeaderSize + kIdSize;
// Stands for the size that an RF64 file gives in its first chunk.
constexpr std::uint32_t kLargeSize = 0xFFFFFFFF;

bool IsPrintable(std::string_view id) {
  return std::ranges::all_of(id, [](char c) { return c >= ' ' && c <= '~'; });
}

std::uint32_t ReadSize(ByteReader& in, ByteOrder order) {
  return (order == ByteOrder::Little ? in.ReadU32LE() : in.ReadU32BE()).value_or(0);
}

std::optional<std::uint64_t> LargeDataSize(ByteSource& source, const ChunkList& list) {
  if (list.chunks.empty() || list.chunks.front().id != "ds64") return std::nullopt;
  constexpr std::size_t kWidth = sizeof(std::uint64_t);
  return ByteReader(source.ReadAtMost(list.chunks.front().offset + kWidth, kWidth)).ReadU64LE();
}

ChunkList ListChunks(ByteSource& source, std::uint64_t begin, std::uint64_t end, ByteOrder order) {
  ChunkList list;
  for (list.end = begin; list.end + kChunkHeaderSize <= end;) {
    const std::string header = source.ReadAtMost(list.end, kChunkHeaderSize + kIdSize);
    ByteReader in(header);
    const auto id = in.TakeText(kIdSize);
    if (!id || !IsPrintable(*id)) return list;
    std::uint64_t size = ReadSize(in, order);
    if (size == kLargeSize) size = LargeDataSize(source, list).value_or(size);

    const std::uint64_t offset = list.end + kChunkHeaderSize;
    const std::uint64_t available = source.Size() - offset;
    const std::string_view listType = id == "LIST" && size >= kIdSize ? AsText(in.Rest()) : "";
    list.chunks.push_back(
        {std::string(*id), std::string(listType), offset, std::min(size, available)});
    if (size > available) return list;
    list.end = offset + size + size % 2;
  }
  list.intact = true;
  return list;
}

}  // namespace

// Programs disagree on the case of "id3 ".
bool Chunk::Is(std::string_view name) const {
  return EqualsNoCase(listType.empty() ? id : listType, name);
}

const Chunk* ChunkList::Find(std::string_view name) const {
  const auto found =
      std::ranges::find_if(chunks, [&](const Chunk& chunk) { return chunk.Is(name); });
  return found != chunks.end() ? &*found : nullptr;
}

std::optional<ChunkList> ListFileChunks(ByteSource& source, std::string_view signature,
                                        ByteOrder order) {
  const auto header = source.Read(0, kFileHeaderSize);
  if (!header || !header->starts_with(signature)) return std::nullopt;
  ByteReader in(AsBytes(*header).subspan(kIdSize));

  // A file that was written to a pipe does not know its size.
  const std::uint32_t size = ReadSize(in, order);
  const bool known = size > kIdSize && size != kLargeSize;
  const std::uint64_t end =
      known ? std::min(kChunkHeaderSize + size, source.Size()) : source.Size();
  ChunkList list = ListChunks(source, kFileHeaderSize, end, order);
  list.formType = AsText(in.Rest());
  return list;
}

ChunkList ListSubchunks(ByteSource& list) {
  return ListChunks(list, kIdSize, list.Size(), ByteOrder::Little);
}

std::string ChunkText(std::string_view bytes) {
  return ID3_DecodeText(ID3Encoding::Latin1, AsBytes(bytes));
}

void ReadCommonTagChunk(ByteSource& source, const Chunk& chunk, TagList& tags) {
  if (chunk.Is("id3 "))
    ID3_ReadFrames(AsBytes(chunk.Read(source)), tags, ID3Frames::All, chunk.offset);
  if (chunk.Is("iXML")) IXML_Read(AsBytes(chunk.Read(source)), tags);
  if (chunk.Is("_PMX")) XMP_Read(AsBytes(chunk.Read(source)), tags);
}

bool SetSampleData(AudioFormat& format, SampleData samples) {
  const int width = samples.bytesPerSample;
  const bool playable = samples.encoding == SampleEncoding::Float    ? width == 4 || width == 8
                        : samples.encoding == SampleEncoding::Signed ? width >= 1 && width <= 4
                                                                     : width == 1;
  if (!playable || format.channels < 1) return false;

  const std::uint64_t frameSize = static_cast<std::uint64_t>(width) * format.channels;
  format.frames = samples.size / frameSize;
  samples.size = format.frames * frameSize;
  format.samples = samples;
  return true;
}

}  // namespace host
