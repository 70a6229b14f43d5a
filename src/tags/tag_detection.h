// Finds and reads the tags that a file carries around its audio: ID3v2 at the start, and APE or
// ID3v1 at the very end. An APE tag in front of an ID3v1 block is not found.
#pragma once

#include <cstdint>

#include "tags/byte_source.h"
#include "tags/tag_list.h"

// Whatever the file claims, id3v2End <= audioEnd <= its size.
struct FoundTags {
  int count = 0;
  std::uint64_t id3v2End = 0;
  std::uint64_t audioEnd = 0;
};

FoundTags Tag_ReadAllTags(ByteSource& source, TagList& list);
