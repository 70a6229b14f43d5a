// The entries are sorted by keys of bytes (sort_key.h), which the sort of keys (key_sort.h) orders
// in a few passes over memory. Writing the keys is what is left to make fast: see KeyReadAhead.
#include "explorer/view/entry_sort.h"

#include <optional>
#include <span>
#include <string>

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

// The prefetches are inlined by force, as GCC drops a call to a function that seems to do nothing.
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, size_t size) {
  constexpr size_t kCacheLine = 64;
  const auto* bytes = static_cast<const char*>(start);
  for (size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + size);
}

// Sorted entries lie all over the memory, and waiting for each in turn would take most of the time
// of writing the keys. So every pointer on the way to what a key reads is followed ahead of the
// entry's turn, one step a few entries nearer than the last: the entry, its path and record, and
// the text of the field in the record.
class KeyReadAhead {
 public:
  explicit KeyReadAhead(const SortKeyWriter& writer)
      : readsRecords_(writer.ReadsRecords()), field_(writer.Field()) {}

  // `upcoming` begins with the entry whose key is written next.
  [[gnu::always_inline]] void Fetch(std::span<MediaListEntry* const> upcoming) const {
    constexpr size_t kLead = 4;
    if (upcoming.size() <= 3 * kLead) return;
    PrefetchBytes(upcoming[3 * kLead], sizeof(MediaListEntry));

    const MediaListEntry& entry = *upcoming[2 * kLead];
    PrefetchBytes(entry.path.Get(), entry.path.GetLength());
    if (!readsRecords_) return;
    if (entry.info) PrefetchBytes(entry.info.get(), sizeof(MediaInfoRecord));

    const MediaInfoRecord* record = upcoming[kLead]->info.get();
    if (record && field_) __builtin_prefetch(record->FieldText(*field_).data());
  }

 private:
  bool readsRecords_;
  std::optional<MetadataField> field_;
};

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
  const SortKeyWriter writer(order);
  const KeyReadAhead readAhead(writer);
  gSortScratch.Start(entries.size());
  std::string key;
  for (size_t i = 0; i < entries.size(); ++i) {
    readAhead.Fetch(std::span(entries).subspan(i));
    key.clear();
    writer.Append(key, *entries[i]);
    gSortScratch.Add(key);
  }

  std::vector<MediaListEntry*> sorted;
  sorted.reserve(entries.size());
  for (const KeySort::Item& item : gSortScratch.Sort()) sorted.push_back(entries[item.record]);
  entries = std::move(sorted);
}
