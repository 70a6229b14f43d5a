// The entries are sorted by keys of bytes (sort_key.h), which the sort of keys (key_sort.h) orders
// in a few passes over memory.
#include "explorer/view/entry_sort.h"

#include "explorer/list/columns.h"
#include "explorer/view/key_sort.h"
#include "explorer/view/sort_key.h"

namespace {

// Kept between sorts: touching fresh memory would be a good part of a large sort.
KeySort gSortScratch;

int SortSetting(int column, bool descending) {
  return descending ? -column - 1 : column + 1;
}

int ColumnOfSetting(int setting) {
  return setting < 0 ? -(setting + 1) : setting - 1;
}

}  // namespace

int Explorer_SortSetting() {
  return SortSetting(gSortColumn, gSortDescending);
}

void Explorer_ApplySortSetting(int setting) {
  gSortDescending = setting < 0;
  gSortColumn = ColumnOfSetting(setting);
}

int Explorer_SortSettingWithout(int setting, int deletedColumn) {
  const int column = ColumnOfSetting(setting);
  if (column < deletedColumn) return setting;
  return SortSetting(column == deletedColumn ? kNameColumn : column - 1, setting < 0);
}

void FileList_SortEntries(std::vector<MediaListEntry*>& entries, const SortOrder& order) {
  gSortScratch.Start(entries.size());
  Explorer_AddSortKeys(entries, order, gSortScratch);
  std::vector<MediaListEntry*> sorted;
  sorted.reserve(entries.size());
  for (const KeySort::Item& item : gSortScratch.Sort()) sorted.push_back(entries[item.record]);
  entries = std::move(sorted);
}
