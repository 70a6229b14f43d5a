#include "library/store_changes.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "library/path_index.h"
#include "library/scan_job.h"

namespace {

// The entries' addresses in order, each once.
std::vector<const MediaListEntry*> AddressSet(std::ranges::sized_range auto&& entries) {
  std::vector<const MediaListEntry*> addresses;
  addresses.reserve(std::ranges::size(entries));
  for (const RefPtr<MediaListEntry>& entry : entries) addresses.push_back(entry.get());
  std::ranges::sort(addresses);
  const auto [repeatsFrom, end] = std::ranges::unique(addresses);
  addresses.erase(repeatsFrom, end);
  return addresses;
}

// Sorted lists, where a hash set would allocate for each of half a million entries.
bool HoldsAll(const ListedLocation& view, const ChangedEntries& changed) {
  return std::ranges::includes(AddressSet(view.entries), AddressSet(changed | std::views::values));
}

void RewriteChangedFiles(const std::string& listPath, const ChangedEntries& changed) {
  const PathIndex<ChangedEntries> index(changed);
  const auto rewrite = [&index](MediaListEntry& listed) {
    const RefPtr<MediaListEntry>* const change = index.Find(listed.path);
    if (!change) return EntryFate::Keep;
    listed.size = (*change)->size;
    listed.modifiedTime = (*change)->modifiedTime;
    listed.info = (*change)->info;
    return EntryFate::Rewrite;
  };
  MediaDB_EditListFile(listPath, {.editFile = rewrite});
}

void SaveToDatabases(const ListedLocation& view, const ChangedEntries& changed) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(view.path);
  if (!listPath || !HoldsAll(view, changed)) {
    MediaDB_UpdateAllListFiles({}, changed);
    return;
  }
  if (ScanJob::IsFilling(*listPath)) ScanJob::ApplyChanges({}, changed);
  RewriteChangedFiles(*listPath, changed);
}

}  // namespace

void MediaDB_StoreChangedEntries(const ListedLocation& view, const ChangedEntries& changed) {
  // The map's order takes folder after folder, so no cache is loaded and saved over and over.
  for (const auto& [path, entry] : changed) {
    MetaCache_StoreFileInfo(path, entry->info, entry->size, entry->modifiedTime);
  }
  MediaDB_SaveChangedEntries(view, changed);
}

void MediaDB_SaveChangedEntries(const ListedLocation& view, const ChangedEntries& changed) {
  if (!changed.empty()) SaveToDatabases(view, changed);
  MetaCache_SaveAll();
}
