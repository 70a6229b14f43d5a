#include "library/store_changes.h"

#include <algorithm>
#include <ranges>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "library/list_file.h"
#include "library/metadata_cache.h"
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

// Sorted lists, where a hash set would allocate for each of half a million entries.
bool HoldsAll(const ListedLocation& view, const ChangedEntries& changed) {
  return std::ranges::includes(AddressSet(view.entries), AddressSet(changed | std::views::values));
}

// A view reloaded since the entries changed shows other entries for the same files.
bool ListsAll(const ListedLocation& view, const ChangedEntries& changed) {
  std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> listed;
  listed.reserve(view.entries.size());
  for (const RefPtr<MediaListEntry>& entry : view.entries) listed.insert(entry->path);
  return std::ranges::all_of(changed | std::views::keys,
                             [&](const std::string& path) { return listed.contains(path); });
}

EntryList EntriesOf(const ChangedEntries& changed) {
  const auto entries = changed | std::views::values;
  return {entries.begin(), entries.end()};
}

// Finds the view's entry for each file of its list: at the same place while the list is as the view
// read it, by path where it changed since.
class ShownEntries {
 public:
  explicit ShownEntries(const EntryList& entries) : entries_(entries) {}

  const MediaListEntry* Next(std::string_view path) {
    const size_t position = next_++;
    if (position < entries_.size() && entries_[position]->path == path) {
      return entries_[position].get();
    }
    if (byPath_.empty()) {
      for (const RefPtr<MediaListEntry>& entry : entries_)
        byPath_.emplace(entry->path, entry.get());
    }
    const auto found = byPath_.find(path);
    return found == byPath_.end() ? nullptr : found->second;
  }

 private:
  const EntryList& entries_;
  size_t next_ = 0;
  std::unordered_map<std::string_view, const MediaListEntry*, NoCaseHash, NoCaseEqual> byPath_;
};

bool SameRecords(const MediaInfoRecord* a, const MediaInfoRecord* b) {
  static const MediaInfoRecord kNone;
  return (a ? *a : kNone).HasSameContent(b ? *b : kNone);
}

bool IsListedAsShown(const MediaListEntry& listed, const MediaListEntry& shown) {
  return listed.size == shown.size && listed.modifiedTime == shown.modifiedTime &&
         SameRecords(listed.info.get(), shown.info.get());
}

// The list holds what its view shows, but for the changes that have not reached it: the one just
// made, and any that an earlier write could not store. Those files' lines are written again. A list
// that cannot take them now keeps the changed entries to take later, since the view may read the
// list again before its next change.
RecordsBefore RewriteWhatTheViewChanged(const std::string& listPath, const EntryList& entries,
                                        const ChangedEntries& changed) {
  RecordsBefore before;
  ShownEntries shown(entries);
  const auto rewrite = [&](MediaListEntry& listed) {
    const MediaListEntry* const entry = shown.Next(listed.path);
    if (!entry || IsListedAsShown(listed, *entry)) return EntryFate::Keep;
    before.try_emplace(listed.path.Get(), listed.info);
    listed.size = entry->size;
    listed.modifiedTime = entry->modifiedTime;
    listed.info = entry->info;
    return EntryFate::Rewrite;
  };
  if (!MediaDB_EditListFile(listPath, {.editFile = rewrite})) {
    MediaDB_UpdateListFileOrKeep(listPath, changed);
  }
  return before;
}

RecordsBefore SaveToDatabases(const ListedLocation& view, const ChangedEntries& changed) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(view.path);
  const bool holdsAll = listPath && HoldsAll(view, changed);
  if (!listPath || (!holdsAll && !ListsAll(view, changed))) {
    MediaDB_UpdateAllListFiles({}, changed);
    return {};
  }
  if (ScanJob::IsFilling(*listPath)) ScanJob::ApplyChanges({}, changed);
  // Only entries that are as the list holds them now may stand for the files that did not change.
  const bool viewIsCurrent = holdsAll && view.HoldsLocationAsItStands();
  return RewriteWhatTheViewChanged(*listPath, viewIsCurrent ? view.entries : EntriesOf(changed),
                                   changed);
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
