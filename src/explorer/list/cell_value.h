// The metadata behind a cell, whether its column shows a fixed field or a user's key.
#pragma once

#include <optional>
#include <string_view>

#include "library/listed_location.h"
#include "library/media_list_entry.h"

struct CellValue {
  std::string_view text;  // As stored; valid until the record changes.
  bool edited = false;
};

// None when the column shows no metadata, or the entry has no value there.
std::optional<CellValue> FileList_GetCellValue(const MediaListEntry& entry, int column);
// Stores the text as an edit of the view's entry. False, changing nothing, when the cell already
// holds it or the column shows no metadata.
bool FileList_EditCellValue(ListedLocation& view, MediaListEntry& entry, int column,
                            std::string_view text);

bool FileList_ShowsMetadata(int column);
