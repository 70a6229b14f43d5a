// The chunks of which WAV and AIFF files are made: an id, a size, and data padded to an even
// length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/media/media_file.h"
#include "tags/byte_source.h"

namespace host {

inline constexpr std::uint64_t kChunkHeaderSize = 8;

enum class ByteOrder { Little, Big };

struct Chunk {
  std::string id;
  std::string listType;      // For a LIST, the four bytes that begin its data.
  std::uint64_t offset = 0;  // Of the data.
  std::uint64_t size = 0;    // Cut to what the file holds.

  std::uint64_t End() const { return offset + size; }
  bool Is(std::string_view name) const;
  std::string Read(ByteSource& source) const { return source.ReadAtMost(offset, size); }
};

struct ChunkList {
  std::string formType;  // "WAVE", "AIFF" or "AIFC"; empty for the chunks of a LIST.
  std::vector<Chunk> chunks;
  std::uint64_t end = 0;  // Behind the last chunk.
  bool intact = false;    // No chunk is cut off and none is left unread.

  const Chunk* Find(std::string_view name) const;
};

// Nothing unless the file begins with `signature`.
std::optional<ChunkList> ListFileChunks(ByteSource& source, std::string_view signature,
                                        ByteOrder order);

// The chunks in the data of a LIST.
ChunkList ListSubchunks(ByteSource& list);

// Text of unknown encoding, up to its first zero byte.
std::string ChunkText(std::string_view bytes);

// Reads the chunks that mean the same in both containers: ID3, iXML and XMP.
void ReadCommonTagChunk(ByteSource& source, const Chunk& chunk, TagList& tags);

// Gives `format` its frame count and sample range; false for samples that cannot be played.
bool SetSampleData(AudioFormat& format, SampleData samples);

}  // namespace host
