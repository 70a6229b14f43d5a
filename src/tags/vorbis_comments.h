// Vorbis comments, the tags of Ogg and FLAC files, without their container's framing. The item
// NAME=value is the record "VORBIS:NAME", in the letter case that the file has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/heap_buffer.h"
#include "tags/tag_list.h"

// The largest metadata block of a FLAC file.
inline constexpr std::size_t kFlacMaxBlockSize = (1 << 24) - 1;

// A comment block as it stands, in views of its bytes.
struct VorbisComments {
  std::string_view vendor;
  std::vector<std::string_view> items;
  bool complete = false;  // All items that the block announces are there.
  std::size_t trailingBytes = 0;
};

VorbisComments Vorbis_SplitComments(ByteSpan block);
std::string Vorbis_JoinComments(const VorbisComments& comments);

// Of a name met twice the later value stays. True when the block was read completely and exactly,
// so false behind Ogg's framing byte; either way the items before a fault are stored.
bool Vorbis_ReadComments(ByteSpan block, TagList& list);

enum class VorbisFraming { Flac, Ogg };

// "VORBIS:USER:MOOD" and "VORBIS:USER" with the value "MOOD=..." give the item MOOD. For Ogg a
// block is written even without items. Returns the number of bytes appended.
int Vorbis_BuildComments(YVK_HeapBuffer& output, const TagList& list, VorbisFraming framing);

struct VorbisChapter {
  double seconds = 0.0;
  std::string_view name;
};

// From the items CHAPTERnnn=hh:mm:ss.fff and CHAPTERnnnNAME, counted from 0 in the list's order.
std::optional<VorbisChapter> Vorbis_GetChapter(const TagList& list, int index);
