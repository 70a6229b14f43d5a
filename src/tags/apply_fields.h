// Carrying a user's edits into a file's tag list.
#pragma once

#include "tags/tag_list.h"

// `fields` maps field names to their new texts. Each is stored under all of its scheme keys, for
// every writer to pick its own, and an empty text removes them. PREFPOS, in milliseconds, becomes
// the time reference. The picture keys among the fields replace all pictures in the list.
void Tag_ApplyFields(const TagList& fields, TagList& list, int sampleRate);
