// What a cell of the file list reads.
#pragma once

#include <string>

#include "library/media_list_entry.h"

// For every column but the name and the modification time, which depend on more than the entry.
std::string FileList_CellText(const MediaListEntry& entry, int column);
