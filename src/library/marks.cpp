#include "library/marks.h"

#include <algorithm>
#include <vector>

#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/store_changes.h"

TempMarks gTempMarks;

namespace {

// Folder after folder, so that no cache is loaded and saved over and over. The sort compares copies
// of the paths laid end to end: following each entry's pointers at every comparison took most of
// the time for half a million entries.
EntryList InPathOrder(const EntryList& entries) {
  struct PathOf {
    size_t offset;
    size_t length;
    size_t entry;
  };
  std::string paths;
  std::vector<PathOf> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string_view path = entries[i]->path.View();
    order.push_back({paths.size(), path.size(), i});
    paths += path;
  }
  std::ranges::stable_sort(order, NoCaseLess(), [&paths](const PathOf& item) {
    return std::string_view(paths).substr(item.offset, item.length);
  });

  EntryList sorted;
  sorted.reserve(entries.size());
  for (const PathOf& item : order) sorted.push_back(entries[item.entry]);
  return sorted;
}

}  // namespace

void TempMarks::Unmark(std::string_view path) {
  if (const auto found = paths_.find(path); found != paths_.end()) paths_.erase(found);
}

// The node is handed over to the new path, which spares freeing and allocating it again.
void TempMarks::Move(std::string_view oldPath, std::string_view newPath) {
  const auto found = paths_.find(oldPath);
  if (found == paths_.end()) {
    Unmark(newPath);
    return;
  }
  auto node = paths_.extract(found);
  node.value().assign(newPath);
  paths_.insert(std::move(node));
}

void MediaDB_ToggleFavorites(ListedLocation& view, const EntryList& entries, int32_t flags) {
  const std::string folder(view.Folder());
  ChangedEntries changed;
  for (const RefPtr<MediaListEntry>& entry : InPathOrder(entries)) {
    if (flags != 0) MediaInfo_ResolveEntry(folder, *entry);
    if (entry->FileFlags() == flags) continue;
    view.RecordToChange(*entry).fileFlags = flags;
    std::string path = MediaInfo_EntryFullPath(folder, *entry);
    MetaCache_SetFileFlags(path, entry->size, entry->modifiedTime, flags, entry->info);
    changed.insert_or_assign(changed.end(), std::move(path), entry);
  }
  MediaDB_SaveCachedChanges(view, changed);
}

void FileOps_ToggleTempMarks(const ListedLocation& view, const EntryList& entries, bool marked) {
  if (marked) gTempMarks.Reserve(entries.size());
  for (const RefPtr<MediaListEntry>& entry : entries) {
    if (entry->tempMark == marked) continue;
    std::string path = view.FullPathOf(*entry);
    if (marked) {
      gTempMarks.Mark(std::move(path));
    } else {
      gTempMarks.Unmark(path);
    }
    entry->tempMark = marked;
  }
}
