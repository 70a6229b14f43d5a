// iXML, the XML format for production metadata whose root element is BWFXML.
//
// Reader and writer are not inverses. The reader makes keys from the nesting of elements, so the
// BEXT section arrives under "IXML:BEXT:"; the writer puts each "IXML:" key directly under the root
// and makes the BEXT section from "BWF:" keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/byte_reader.h"
#include "foundation/heap_buffer.h"
#include "tags/tag_list.h"

// Adds a record for every element with text. False, with nothing added, for a malformed document.
bool IXML_Read(ByteSpan bytes, TagList& list);

// Whether the list has a key of a scheme that goes into iXML: IXML, ASWG or BWF.
bool IXML_HasKeys(const TagList& list);

// Appends the document, padded with zero bytes to an even size of at least `minimumSize`. Returns
// the number of bytes appended.
int IXML_BuildChunk(YVK_HeapBuffer& output, const TagList& list, int minimumSize = 0);

// An optional '-' and the digits that follow it. Wraps around on overflow.
std::int64_t IXML_ParseInt64(std::string_view text);
