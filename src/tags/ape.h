// APEv2 tags: a header, key/value items and a footer at the end of a file. An item is the record
// "APE:" followed by its key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/heap_buffer.h"
#include "tags/byte_source.h"
#include "tags/tag_list.h"

struct APELocation {
  std::uint64_t start = 0;  // Of the header, or of the items when there is none.
  std::uint64_t itemsOffset = 0;
  std::uint32_t itemsSize = 0;
  int itemCount = 0;
  bool fits = false;  // When not, `start` is only a guess inside the range, and there are no items.
};

// The tag whose footer ends the range.
std::optional<APELocation> APE_FindTag(ByteSource& source, std::uint64_t begin, std::uint64_t end);

struct APEItem {
  std::string key;
  std::string_view value;
  std::uint32_t flags = 0;

  bool IsText() const { return (flags & 0x6) == 0; }
};

// The items up to the first one that does not fit. Their values point into `items`.
std::vector<APEItem> APE_SplitItems(ByteSpan items, int count);

// Of several values in one item, stores the first; an item without a value removes its key. True
// when an item was read.
bool APE_ReadItems(ByteSpan items, int count, TagList& list);

// A whole tag; empty without items.
std::string APE_JoinItems(std::span<const APEItem> items);

// "APE:User Defined:Label" and "APE:User Defined" with the value "Label=..." give the item Label.
// Keys that the format forbids are left out. Returns the number of bytes appended.
int APE_BuildTag(YVK_HeapBuffer& output, const TagList& list);
