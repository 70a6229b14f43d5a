// XMP packets. Two vocabularies are carried, known by their usual prefixes:
//
//   dc:NAME                  "XMP:dc/NAME"
//   xmpDM:NAME               "XMP:dm/NAME"
//   xmpDM:relativeTimestamp  "XMP:dm/relativeTimestamp", in whole milliseconds
//   cue markers              "XMP:MARK000" and on, as "start:end:name" in microseconds
//
// The items of a list are KEY, KEY:2, KEY:3 and so on.
#pragma once

#include <string>

#include "foundation/byte_reader.h"
#include "foundation/format.h"
#include "foundation/heap_buffer.h"
#include "tags/tag_list.h"

inline constexpr std::string_view kXmpTimestampKey = "XMP:dm/relativeTimestamp";
inline constexpr int kXmpMarkerUnitsPerSecond = 1'000'000;

inline std::string XMP_MarkerKey(int index) {
  return Format("XMP:MARK%03d", index);
}

// False, with nothing added, for a malformed packet.
bool XMP_Read(ByteSpan bytes, TagList& list);

// Appends the packet, terminated and of even size. Returns the number of bytes appended.
int XMP_BuildPacket(YVK_HeapBuffer& output, const TagList& list);
