// The order of the file list: folders first, then favourites, then the sort column, then the name.
#pragma once

#include <vector>

#include "library/media_list_entry.h"

// As a sort column: by the entries' random keys.
inline constexpr int kRandomOrder = -1;

inline constinit int gSortColumn = 0;
inline constinit bool gSortDescending = false;

// The two as the one number that the settings hold: the column plus 1, negative when descending.
inline constexpr char kSortSettingKey[] = "sort";
int Explorer_SortSetting();
void Explorer_ApplySortSetting(int setting);
// What becomes of that number when a column is deleted. The name takes a deleted column's place.
int Explorer_SortSettingWithout(int setting, int deletedColumn);

struct SortOrder {
  int column = 0;
  bool descending = false;  // Turns column and name round, but not the two groupings.
  bool foldersFirst = true;
  bool favoritesFirst = false;
  double tempo = 0;  // For times that are written in beats.
};

// Entries that compare equal keep their order.
void FileList_SortEntries(std::vector<MediaListEntry*>& entries, const SortOrder& order);
