// A file's metadata as a text for people.
#pragma once

#include "foundation/string.h"
#include "tags/tag_list.h"

// Appends the fields under their display names, then every record under its scheme, then the keys
// that have no readable value. Lines end with CR LF.
void Tag_FormatPropertiesText(YVK_String& text, const TagList& list);
