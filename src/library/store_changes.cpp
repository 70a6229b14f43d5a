#include "library/store_changes.h"

#include <unordered_set>

#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"

namespace {

bool HoldsAll(const ListedLocation& view, const ChangedEntries& changed) {
  std::unordered_set<const MediaListEntry*> missing(changed.size());
  for (const auto& [path, entry] : changed) missing.insert(entry.get());
  for (const RefPtr<MediaListEntry>& entry : view.entries) missing.erase(entry.get());
  return missing.empty();
}

void SaveToDatabases(const ListedLocation& view, const ChangedEntries& changed) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(view.path);
  if (!listPath || !HoldsAll(view, changed)) {
    MediaDB_UpdateAllListFiles({}, changed);
    return;
  }
  if (ScanJob::IsFilling(*listPath)) ScanJob::ApplyChanges({}, changed);
  MediaDB_WriteListFile(*listPath, view.entries, view.rootPaths);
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
