#include "library/store_changes.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>
#include <vector>

#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "library/path_index.h"
#include "library/record_change.h"
#include "library/scan_job.h"

namespace {

// What the shown database held for the files before the action changed them.
using RecordsBefore =
    std::unordered_map<std::string, RefPtr<MediaInfoRecord>, NoCaseHash, NoCaseEqual>;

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

// Sorted lists, where a hash set would allocate for each of half a million
// entries.
bool HoldsAll(const ListedLocation& view, const ChangedEntries& changed) {
  return std::ranges::includes(AddressSet(view.entries), AddressSet(changed | std::views::values));
}

RecordsBefore RewriteChangedFiles(const std::string& listPath, const ChangedEntries& changed) {
  RecordsBefore before;
  const PathIndex<ChangedEntries> index(changed);
  const auto rewrite = [&](MediaListEntry& listed) {
    const RefPtr<MediaListEntry>* const change = index.Find(listed.path);
    if (!change) return EntryFate::Keep;
    before.try_emplace(listed.path.Get(), listed.info);
    listed.size = (*change)->size;
    listed.modifiedTime = (*change)->modifiedTime;
    listed.info = (*change)->info;
    return EntryFate::Rewrite;
  };
  MediaDB_EditListFile(listPath, {.editFile = rewrite});
  return before;
}

RecordsBefore SaveToDatabases(const ListedLocation& view, const ChangedEntries& changed) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(view.path);
  if (!listPath || !HoldsAll(view, changed)) {
    MediaDB_UpdateAllListFiles({}, changed);
    return {};
  }
  if (ScanJob::IsFilling(*listPath)) ScanJob::ApplyChanges({}, changed);
  return RewriteChangedFiles(*listPath, changed);
}

// The cache may know more of the file than the view did, such as a favourite
// set in another database's view; that stays.
RefPtr<MediaInfoRecord> ForTheCache(const std::string& path, const MediaListEntry& entry,
                                    const RecordsBefore& before) {
  const auto known = before.find(path);
  const RefPtr<MediaInfoRecord> cached =
      known == before.end() ? nullptr : MetaCache_GetRecord(path);
  return cached ? MediaInfo_ApplyChange(known->second.get(), entry.info.get(), *cached)
                : entry.info;
}

}  // namespace

void MediaDB_StoreChangedEntries(const ListedLocation& view, const ChangedEntries& changed) {
  const RecordsBefore before = changed.empty() ? RecordsBefore() : SaveToDatabases(view, changed);
  // The map's order takes folder after folder, so no cache is loaded and saved
  // over and over.
  for (const auto& [path, entry] : changed) {
    MetaCache_StoreFileInfo(path, ForTheCache(path, *entry, before), entry->size,
                            entry->modifiedTime);
  }
  MetaCache_SaveAll();
}

void MediaDB_SaveChangedEntries(const ListedLocation& view, const ChangedEntries& changed) {
  if (!changed.empty()) SaveToDatabases(view, changed);
  MetaCache_SaveAll();
}
