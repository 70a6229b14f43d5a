// Reads an ID3v2.2, 2.3 or 2.4 tag into records under "ID3:" and the frame's id:
//
//   ID3:TIT2             text frames (of several values, the first)
//   ID3:COMM:eng:Notes   frames with a language or a description; either may be missing
//   ID3:APIC             a picture descriptor, with ID3:APIC_TYPE and ID3:APIC_DESC beside it
//   ID3:CHAP001          "start:end:title" in milliseconds
//
// Private frames that hold XMP or iXML add their keys too. Compressed, encrypted and individually
// unsynchronised frames are skipped; any other frame is recorded with kTagBinaryPlaceholder.
#pragma once

#include <cstdint>

#include "foundation/byte_reader.h"
#include "tags/tag_list.h"

enum class ID3Frames {
  All,
  TextOnly,  // Text frames and comments that are not empty.
};

// `tag` starts with its header, which lies at `baseOffset` in the file. True when a record was
// stored; the frames before a damaged one are kept.
bool ID3_ReadFrames(ByteSpan tag, TagList& list, ID3Frames wanted = ID3Frames::All,
                    std::uint64_t baseOffset = 0);
