#include "library/store_changes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host_api/host_functions.h"
#include "library/list_bases.h"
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

  MediaListEntry* Next(std::string_view path) {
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
  std::unordered_map<std::string_view, MediaListEntry*, NoCaseHash, NoCaseEqual> byPath_;
};

// Whether a changed file that its list names nowhere goes back into it: the view read it from the
// list, another program removed it there since, and the view changed it since. Not a file that is
// gone from its place, as one moved or deleted meanwhile; and the last search's result is that of
// the search alone.
bool GoesBackIntoList(std::string_view listPath, const std::string& path,
                      const MediaListEntry& shown, const ListedBase* base) {
  return !MediaDB_IsLastSearchPath(listPath) && MediaDB_ReturnsToList(shown, base) &&
         HostBool(file_exists(path.c_str()));
}

// Each changed entry with the base that it is merged against, for a list to take now or later,
// whether the list named it in the last pass of an edit over its files, and what that pass left the
// list holding of it, if the list holds it.
struct ChangeToMerge {
  RefPtr<MediaListEntry> shown;
  std::optional<ListedBase> base;
  bool named = false;
  std::optional<RefPtr<MediaInfoRecord>> listed = std::nullopt;
};
using ChangesToMerge = std::map<std::string, ChangeToMerge, NoCaseLess>;

std::shared_ptr<ChangesToMerge> ChangesToMergeOf(const ListBases& bases,
                                                 const ChangedEntries& changed) {
  auto changes = std::make_shared<ChangesToMerge>();
  for (const auto& [path, entry] : changed) {
    const ListedBase* const base = bases.Find(*entry);
    changes->emplace(path, ChangeToMerge{entry, base ? std::optional(*base) : std::nullopt});
  }
  return changes;
}

FileEdit MergeEachChange(std::shared_ptr<ChangesToMerge> changes) {
  return [changes = std::move(changes)](MediaListEntry& listed) {
    const auto found = changes->find(listed.path.View());
    if (found == changes->end()) return EntryFate::Keep;
    ChangeToMerge& change = found->second;
    change.named = true;
    const bool held = MediaDB_IsListedAsShown(listed, *change.shown);
    if (!held)
      MediaDB_MergeIntoListed(listed, *change.shown, change.base ? &*change.base : nullptr);
    change.listed = listed.info;
    return held ? EntryFate::Keep : EntryFate::Rewrite;
  };
}

FileEdit MergeEachChange(const ListBases& bases, const ChangedEntries& changed) {
  return MergeEachChange(ChangesToMergeOf(bases, changed));
}

// The changes that the last pass of MergeEachChange found no file for and that go back into the
// list; the next pass starts afresh.
std::function<EntryList()> FilesBackInto(std::string listPath,
                                         std::shared_ptr<ChangesToMerge> changes) {
  return [listPath = std::move(listPath), changes = std::move(changes)] {
    EntryList files;
    for (auto& [path, change] : *changes) {
      if (std::exchange(change.named, false)) continue;
      change.listed.reset();
      if (GoesBackIntoList(listPath, path, *change.shown, change.base ? &*change.base : nullptr)) {
        files.push_back(change.shown);
        change.listed = change.shown->info;
      }
    }
    return files;
  };
}

// Once the list took the changes, the view merges its next change against what the list holds:
// another program may take away what the list took of them, which the view must not bring back.
std::function<void()> TellTheView(ListBases::Handle bases,
                                  std::shared_ptr<const ChangesToMerge> changes) {
  return [bases = std::move(bases), changes = std::move(changes)] {
    for (const ChangeToMerge& change : *changes | std::views::values) {
      if (change.listed) bases.Taken(*change.shown, *change.listed);
    }
  };
}

RecordsBefore BasesOf(const ListBases& bases, const ChangedEntries& changed) {
  RecordsBefore before;
  for (const auto& [path, entry] : changed) {
    if (const ListedBase* const base = bases.Find(*entry)) before.emplace(path, base->record);
  }
  return before;
}

// The list holds what its view shows, but for the changes that have not reached it: the one just
// made, and any that an earlier write could not store. Those files' lines are written again, each
// merged with what another program may have changed in the list since the view had it. Any other
// file where the list and the view differ is the list's: another program changed it since, as
// another host whose save this edit waited for. A list that cannot take the changes now keeps them
// to take later, since the view may read the list again before its next change.
RecordsBefore RewriteWhatTheViewChanged(ListedLocation& view, const std::string& listPath,
                                        const EntryList& entries, const ChangedEntries& changed) {
  RecordsBefore before;
  // The entries that the list holds as the view has them once it takes the edit, with the records
  // that the merges gave them.
  std::vector<std::pair<MediaListEntry*, RefPtr<MediaInfoRecord>>> taken;
  // The changed files that the list has not named so far.
  std::unordered_set<const MediaListEntry*> unnamed;
  for (const RefPtr<MediaListEntry>& entry : changed | std::views::values)
    unnamed.insert(entry.get());
  ShownEntries shown(entries);
  const auto rewrite = [&](MediaListEntry& listed) {
    MediaListEntry* const entry = shown.Next(listed.path);
    if (!entry) return EntryFate::Keep;
    unnamed.erase(entry);
    const ListedBase* const base = view.bases.Find(*entry);
    if (!base && !changed.contains(listed.path.View())) return EntryFate::Keep;
    if (MediaDB_IsListedAsShown(listed, *entry)) {
      if (base) taken.emplace_back(entry, entry->info);
      return EntryFate::Keep;
    }
    before.try_emplace(listed.path.Get(), listed.info);
    MediaDB_MergeIntoListed(listed, *entry, base);
    taken.emplace_back(entry, listed.info);
    return EntryFate::Rewrite;
  };
  const auto unlisted = [&] {
    EntryList files;
    for (const auto& [path, entry] : changed) {
      const ListedBase* const base = view.bases.Find(*entry);
      if (!unnamed.contains(entry.get()) || !GoesBackIntoList(listPath, path, *entry, base))
        continue;
      // The list held the file as the view read it.
      before.try_emplace(path, base->record);
      files.push_back(entry);
      taken.emplace_back(entry.get(), entry->info);
    }
    return files;
  };
  if (!MediaDB_EditListFile(listPath, {.editFile = rewrite, .unlistedFiles = unlisted})) {
    const std::shared_ptr<ChangesToMerge> changes = ChangesToMergeOf(view.bases, changed);
    // What a reading cut short gave is not the list's.
    RecordsBefore kept = BasesOf(view.bases, changed);
    MediaDB_EditListFileOrKeep(listPath, MergeEachChange(changes), FilesBackInto(listPath, changes),
                               TellTheView(view.bases.Share(), changes));
    return kept;
  }
  for (auto& [entry, record] : taken) {
    entry->info = std::move(record);
    view.bases.Forget(*entry);
  }
  return before;
}

RecordsBefore SaveToDatabases(ListedLocation& view, const ChangedEntries& changed) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(view.path);
  const bool holdsAll = listPath && HoldsAll(view, changed);
  if (!listPath || (!holdsAll && !ListsAll(view, changed))) {
    MediaDB_MergeIntoAllListFiles(changed, MergeEachChange(view.bases, changed));
    // The lists took the change, or keep it with its bases.
    for (const RefPtr<MediaListEntry>& entry : changed | std::views::values)
      view.bases.Forget(*entry);
    return {};
  }
  // The job may hold the list as another program changed it since the view read it.
  if (ScanJob::IsFilling(*listPath))
    ScanJob::ApplyChanges({}, changed, MergeEachChange(view.bases, changed));
  // Only entries that are as the list holds them now may stand for the files that did not change.
  const bool viewIsCurrent = holdsAll && view.HoldsLocationAsItStands();
  return RewriteWhatTheViewChanged(view, *listPath,
                                   viewIsCurrent ? view.entries : EntriesOf(changed), changed);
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

void MediaDB_CacheAndSaveChanges(ListedLocation& view, const ChangedEntries& changed) {
  const RecordsBefore before = changed.empty() ? RecordsBefore() : SaveToDatabases(view, changed);
  // The map's order takes folder after folder, so no cache is loaded and saved
  // over and over.
  for (const auto& [path, entry] : changed) {
    MetaCache_StoreFileInfo(path, ForTheCache(path, *entry, before), entry->size,
                            entry->modifiedTime);
  }
  MetaCache_SaveAll();
}

void MediaDB_SaveCachedChanges(ListedLocation& view, const ChangedEntries& changed) {
  if (!changed.empty()) SaveToDatabases(view, changed);
  MetaCache_SaveAll();
}
