#include "library/scan_task.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/path.h"
#include "host_api/host_functions.h"
#include "library/list_file.h"
#include "library/media_info.h"

namespace {

constexpr ScanModes kCheckModes{ScanMode::RemoveMissing, ScanMode::RescanChanged,
                                ScanMode::CompleteNew};

RefPtr<MediaListEntry> MakeEntry(const FolderWalk::Item& item, MediaFileKind kind) {
  auto entry = MakeRef<MediaListEntry>(item.path, kind);
  entry->size = item.status.IsFolder() ? 0 : item.status.size;
  entry->modifiedTime = item.status.modifiedTime;
  return entry;
}

bool HasChanged(const MediaListEntry& entry, const FileStatus& status) {
  return entry.size != status.size ||
         !MediaInfo_FileTimesMatch(entry.modifiedTime, status.modifiedTime);
}

// A list that knows a file by its path alone, as one dropped on it, has no word of its own on the
// file's favourite and edits.
bool HasItsOwnWord(const MediaListEntry& listed) {
  return listed.info || listed.modifiedTime != 0;
}

// Edited fields and flagged user values of the look-up's that the list does not hold edited. These
// come from the cache, and may be what the user took away in this database's view while the cache
// could not take it.
bool HasEditsTheListLacks(const MediaInfoRecord& found, const MediaInfoRecord* listed) {
  static const MediaInfoRecord kNone;
  const MediaInfoRecord& own = listed ? *listed : kNone;
  const auto lacks = [&](MetadataField field) {
    return found.IsFieldEdited(field) && !own.IsFieldEdited(field);
  };
  if (std::ranges::any_of(kMetadataFields, lacks)) return true;
  bool lacksValue = false;
  found.ForEachUserValue([&](const UserValue& value) {
    const std::optional<UserValue> kept = own.GetUserField(value.key);
    lacksValue |= value.flag && !(kept && kept->flag);
  });
  return lacksValue;
}

// Where the list has its own word on the file, its flags word, edits and user values stay over the
// cache's, whether set or taken away; under the cache's edits lie the file's own values, which are
// read then. None when the file cannot be read now.
std::optional<RefPtr<MediaInfoRecord>> WithWhatTheListSays(const MediaListEntry& listed,
                                                           RefPtr<MediaInfoRecord> found) {
  if (!HasItsOwnWord(listed)) return found;
  const bool bringsBack = found && HasEditsTheListLacks(*found, listed.info.get());
  const bool flagsDiffer = listed.FileFlags() != (found ? found->fileFlags : 0);
  if (!bringsBack && !flagsDiffer && !(listed.info && listed.info->HasEdits())) return found;
  if (bringsBack) {
    std::optional<RefPtr<MediaInfoRecord>> read = MediaInfo_TryReadFile(listed.path.View());
    if (!read) return std::nullopt;
    MediaInfo_CarryMeasurements(found.get(), *read);
    found = std::move(*read);
  } else if (found) {
    // On a copy: the record is the cache's too, and that may hold later edits than this database.
    found = found->Clone();
  }
  MediaInfo_CarryEdits(listed.info.get(), found);
  if (listed.FileFlags() != (found ? found->fileFlags : 0))
    MediaInfo_EnsureRecord(found).fileFlags = listed.FileFlags();
  return found;
}

// A file that could not be read, as while another program writes it, keeps its entry as it was,
// size and time too, so that the next rescan finds it changed and reads it.
void Refresh(MediaListEntry& entry, const FileStatus& status) {
  bool resolved = false;
  RefPtr<MediaInfoRecord> record =
      MediaInfo_GetForFile(std::string(entry.path), InfoLookup::CacheOrFile, &resolved, status.size,
                           status.modifiedTime);
  if (!resolved) return;
  std::optional<RefPtr<MediaInfoRecord>> kept = WithWhatTheListSays(entry, std::move(record));
  if (!kept) return;
  entry.infoResolved = true;
  entry.info = std::move(*kept);
  entry.size = status.size;
  entry.modifiedTime = status.modifiedTime;
}

ListedBase StateOf(const MediaListEntry& entry) {
  return {entry.size, entry.modifiedTime, entry.info};
}

// Every change of an entry's record replaces it, so that the record's address tells a change.
bool IsAsBefore(const MediaListEntry& entry, const ListedBase& before) {
  return entry.size == before.size && entry.modifiedTime == before.modifiedTime &&
         entry.info == before.record;
}

// The entry as the list is to hold it: a copy where that differs, as the view may share the entry.
RefPtr<MediaListEntry> WithState(const RefPtr<MediaListEntry>& entry, const ListedBase& state) {
  if (IsAsBefore(*entry, state)) return entry;
  auto listed = MakeRef<MediaListEntry>(*entry);
  listed->size = state.size;
  listed->modifiedTime = state.modifiedTime;
  listed->info = state.record;
  return listed;
}

// Stable, and in the order of NoCaseLess. Comparing folded copies that lie side by side, rather
// than reaching each path through its entry, keeps a large sort from waiting on memory.
void SortByFoldedPath(std::ranges::subrange<EntryList::iterator> entries) {
  struct Keyed {
    std::string_view folded;
    RefPtr<MediaListEntry> entry;
  };
  size_t total = 0;
  for (const RefPtr<MediaListEntry>& entry : entries) total += entry->path.View().size();
  std::string folded;
  folded.reserve(total);
  for (const RefPtr<MediaListEntry>& entry : entries) folded += entry->path.View();
  std::ranges::transform(folded, folded.begin(), [](char c) { return AsciiLower(c); });

  std::vector<Keyed> keyed;
  keyed.reserve(entries.size());
  size_t start = 0;
  for (RefPtr<MediaListEntry>& entry : entries) {
    const size_t size = entry->path.View().size();
    keyed.push_back({std::string_view(folded).substr(start, size), std::move(entry)});
    start += size;
  }
  // The standard's order of chars is that of unsigned bytes, as NoCaseLess has it.
  std::ranges::stable_sort(keyed, {}, &Keyed::folded);
  std::ranges::transform(keyed, entries.begin(), [](Keyed& item) { return std::move(item.entry); });
}

}  // namespace

ScanTask::ScanTask(std::string_view listPath, ListContent content,
                   const std::vector<std::string>& foldersToWalk, ScanModes mode)
    : listPath_(listPath),
      rootPaths_(std::move(content.rootPaths)),
      takesNewFiles_(content.takesNewFiles),
      mode_(mode),
      phase_(mode.Has(ScanMode::CheckOnly) ? Phase::Check : Phase::Walk),
      results_(std::move(content.entries)),
      walk_(foldersToWalk.empty() ? rootPaths_ : foldersToWalk,
            !IsSearchMode(mode) || mode.Has(ScanMode::Subfolders)),
      unread_(std::make_move_iterator(content.unreadFiles.begin()),
              std::make_move_iterator(content.unreadFiles.end())) {
  for (const std::string& folder : foldersToWalk) {
    if (IsAmongNoCase(folder, rootPaths_)) continue;
    rootPaths_.push_back(folder);
    newRoots_.push_back(folder);
  }
  std::erase(results_, nullptr);
  readCount_ = results_.size();
  if (phase_ != Phase::Walk) return;
  existing_.reserve(results_.size());
  for (const RefPtr<MediaListEntry>& entry : results_) existing_.emplace(entry->path, entry.get());
}

std::string ScanTask::ProgressText() const {
  if (phase_ != Phase::Check) return std::string(FilePart(currentPath_));
  return Format(YVK_LocalizeText("Checking file %d/%d", kTextContext, TextKind::Format),
                static_cast<int>(checkIndex_ - removed_.size() + 1),
                static_cast<int>(ResultCount()));
}

void ScanTask::CopyResults(EntryList& entries, std::vector<std::string>& rootPaths) const {
  entries.reserve(entries.size() + ResultCount());
  std::ranges::remove_copy(results_, std::back_inserter(entries), RefPtr<MediaListEntry>());
  rootPaths.insert(rootPaths.end(), rootPaths_.begin(), rootPaths_.end());
}

ListContent ScanTask::Content() const {
  ListContent content{.takesNewFiles = takesNewFiles_,
                      .unreadFiles = std::vector<std::string>(unread_.begin(), unread_.end())};
  CopyResults(content.entries, content.rootPaths);
  return content;
}

void ScanTask::ApplyChanges(const PathRenames& renames, const ChangedEntries& changes,
                            const FileEdit& merge) {
  for (const RefPtr<MediaListEntry>& entry : results_) {
    if (!entry) continue;
    if (const auto change = changes.find(entry->path.View()); change != changes.end()) {
      Change(*entry, [&](MediaListEntry& changed) {
        if (merge) {
          merge(changed);
        } else {
          changed.size = change->second->size;
          changed.modifiedTime = change->second->modifiedTime;
          changed.info = change->second->info;
        }
      });
    }
    if (const auto rename = renames.find(entry->path.View()); rename != renames.end()) {
      Rename(*entry, rename->second);
    }
  }
}

void ScanTask::ChangeEntries(const std::function<void(MediaListEntry&)>& change) {
  for (const RefPtr<MediaListEntry>& entry : results_) {
    if (entry) Change(*entry, change);
  }
}

void ScanTask::Change(MediaListEntry& entry, const std::function<void(MediaListEntry&)>& change) {
  ListedBase before = StateOf(entry);
  change(entry);
  if (!IsAsBefore(entry, before)) KeepBase(entry, std::move(before));
}

// A base kept since the task read the entry stays.
void ScanTask::KeepBase(MediaListEntry& entry, ListedBase before) {
  bases_.try_emplace(&entry, ReadBase{RefPtr(&entry), std::move(before)});
}

void ScanTask::Rename(MediaListEntry& entry, std::string_view path) {
  // The list may name the file by its old path alone, so the task changed it however it was.
  KeepBase(entry, StateOf(entry));
  existing_.erase(entry.path);
  entry.path = YVK_String::Tight(path);
  entry.displayOffset = 0;
  if (phase_ == Phase::Walk) existing_.emplace(entry.path, &entry);
}

void ScanTask::Step() {
  if (phase_ == Phase::Walk) {
    WalkStep();
  } else if (phase_ == Phase::Check) {
    CheckStep();
  }
}

void ScanTask::WalkStep() {
  if (walk_.IsDone()) {
    existing_.clear();
    phase_ = mode_.HasAny(kCheckModes) ? Phase::Check : Phase::Done;
    return;
  }
  const std::optional<FolderWalk::Item> item = walk_.Step();
  if (!item) return;
  currentPath_ = item->path;
  if (IsSearchMode(mode_)) {
    AddSearchResult(*item);
  } else if (!item->status.IsFolder()) {
    AddDatabaseFile(*item);
  }
}

void ScanTask::AddSearchResult(const FolderWalk::Item& item) {
  const bool isFolder = item.status.IsFolder();
  const MediaFileKind kind = isFolder ? MediaFileKind::Folder : MediaInfo_GetFileKind(item.path);
  if (!isFolder && !IsLibraryKind(kind) && !mode_.Has(ScanMode::AllKinds)) return;

  RefPtr<MediaListEntry> entry = MakeEntry(item, kind);
  if (IsLibraryKind(kind)) {
    const InfoLookup lookup =
        mode_.Has(ScanMode::ReadMetadata) ? InfoLookup::CacheOrFile : InfoLookup::CacheOnly;
    entry->info = MediaInfo_GetForFile(item.path, lookup, &entry->infoResolved, entry->size,
                                       entry->modifiedTime);
  }
  results_.push_back(std::move(entry));
}

void ScanTask::AddDatabaseFile(const FolderWalk::Item& item) {
  if (const auto found = existing_.find(item.path); found != existing_.end()) {
    const RefPtr<MediaListEntry> known(found->second);
    if (IsLibraryKind(known->kind) && HasChanged(*known, item.status)) {
      Change(*known, [&](MediaListEntry& entry) { Refresh(entry, item.status); });
    }
    return;
  }

  const MediaFileKind kind = MediaInfo_GetFileKind(item.path);
  if (!IsLibraryKind(kind) || unread_.contains(item.path)) return;
  RefPtr<MediaListEntry> entry = MakeEntry(item, kind);
  // Only a media file's cached record is tied to its size and time.
  const FileStatus stamp = kind == MediaFileKind::Media ? item.status : FileStatus();
  entry->info = MediaInfo_GetForFile(item.path, InfoLookup::CacheOrFile, &entry->infoResolved,
                                     stamp.size, stamp.modifiedTime);
  results_.push_back(std::move(entry));
}

void ScanTask::CheckStep() {
  if (checkIndex_ >= results_.size()) {
    phase_ = Phase::Done;
    return;
  }
  const size_t index = checkIndex_++;
  const RefPtr<MediaListEntry> entry = results_[index];

  if (mode_.Has(ScanMode::RemoveMissing) && !HostBool(file_exists(entry->path.Get()))) {
    // The host may run a message loop in file_exists that finishes the task: then the results are
    // written and compacted already, and `index` no longer names this entry.
    if (IsDone()) return;
    // A file on a drive or share that does not answer now, as one that blinks, or on a disk that
    // is not the one scanned, is not known to be missing, and keeps its place with all that is
    // known of it.
    if (deletedFiles_.IsDeleted(entry->path)) {
      removed_.push_back(std::exchange(results_[index], nullptr));
    }
    return;
  }

  const bool complete =
      mode_.Has(ScanMode::CompleteNew) && (entry->modifiedTime == 0 || !entry->infoResolved);
  if (!complete && !mode_.Has(ScanMode::RescanChanged)) return;
  // A file that is out of reach, on an unplugged drive say, keeps all that is known of it.
  const std::optional<FileStatus> status = YVK_StatUTF8(entry->path.Get());
  if (status && (complete || HasChanged(*entry, *status))) {
    Change(*entry, [&](MediaListEntry& changed) { Refresh(changed, *status); });
  }
}

void ScanTask::Finish() {
  phase_ = Phase::Done;
  existing_.clear();
  std::vector<const MediaListEntry*> added;
  for (size_t index = readCount_; index < results_.size(); ++index) {
    if (results_[index]) added.push_back(results_[index].get());
  }
  std::ranges::sort(added);
  std::erase(results_, nullptr);
  MediaDB_RemoveDuplicates(results_);
  if (MediaDB_IsLastSearchPath(listPath_)) {
    MediaDB_WriteListFile(listPath_, results_, rootPaths_);
  } else if (!listPath_.empty()) {
    EditList(added);
  }
  removed_.clear();
  bases_.clear();
}

ListedBase ScanTask::MergedWithTheList(const MediaListEntry& listed,
                                       const MediaListEntry& entry) const {
  const auto found = bases_.find(&entry);
  if (found == bases_.end()) return StateOf(listed);
  MediaListEntry merged = listed;
  MediaDB_MergeIntoListed(merged, entry, &found->second.base);
  return StateOf(merged);
}

// The list's files that the task holds make way for its results, which go in where a reader finds
// them, in order. Another program may have changed the list since the task read it: each result
// takes what the list holds of its file now, with what the task changed since merged in, and a file
// that the list no longer names stays out unless the task changed it or found it.
void ScanTask::EditList(const std::vector<const MediaListEntry*>& added) {
  constexpr size_t kMissing = SIZE_MAX;
  std::unordered_map<std::string_view, size_t, NoCaseHash, NoCaseEqual> held;
  held.reserve(results_.size() + removed_.size());
  for (size_t index = 0; index < results_.size(); ++index)
    held.emplace(results_[index]->path, index);
  for (const RefPtr<MediaListEntry>& entry : removed_) held.emplace(entry->path, kMissing);
  // For each result, what the list is to hold of it; none while the list did not name it.
  std::vector<std::optional<ListedBase>> listedAs(results_.size());

  const auto fate = [&](MediaListEntry& listed) {
    const auto found = held.find(listed.path);
    if (found == held.end()) return EntryFate::Keep;
    // Of the lines that name one file, a reader takes the first.
    if (found->second != kMissing && !listedAs[found->second])
      listedAs[found->second] = MergedWithTheList(listed, *results_[found->second]);
    return EntryFate::Remove;
  };
  const auto results = [&] {
    EntryList files;
    files.reserve(results_.size());
    for (size_t index = 0; index < results_.size(); ++index) {
      const RefPtr<MediaListEntry>& entry = results_[index];
      // An edit that reads the list again starts afresh.
      if (const std::optional<ListedBase> state = std::exchange(listedAs[index], std::nullopt)) {
        files.push_back(WithState(entry, *state));
      } else if (bases_.contains(entry.get()) || std::ranges::binary_search(added, entry.get())) {
        files.push_back(entry);
      }
    }
    return files;
  };
  MediaDB_EditListFile(listPath_, {.editFile = fate, .newRoots = newRoots_, .newFiles = results});
}

void MediaDB_RemoveDuplicates(EntryList& entries) {
  const auto pathOf = [](const RefPtr<MediaListEntry>& entry) { return entry->path.View(); };
  // What came from the list file is in order already. Both steps are stable, so that of two entries
  // for one file the older stays, which may hold edits.
  const auto added = std::ranges::is_sorted_until(entries, NoCaseLess(), pathOf);
  SortByFoldedPath(std::ranges::subrange(added, entries.end()));
  std::ranges::inplace_merge(entries, added, NoCaseLess(), pathOf);
  entries.erase(std::ranges::unique(entries, NoCaseEqual(), pathOf).begin(), entries.end());
}
