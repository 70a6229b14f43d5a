#include "library/list_file.h"

#include <iterator>
#include <utility>

#include "foundation/file_lock.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/kept_list_updates.h"
#include "library/library_needs.h"
#include "library/line_files.h"
#include "library/list_format.h"
#include "library/scan_job.h"

EntryList gLastSearchEntries;
YVK_String gLastSearchPaths;
bool gLastSearchStale = false;

namespace {

constexpr std::string_view kUpdateSuffix = ".tervox-mediadb-update";

template <typename T>
void Append(std::vector<T>* list, std::vector<T> more) {
  if (!list) return;
  list->insert(list->end(), std::move_iterator(more.begin()), std::move_iterator(more.end()));
}

bool ReadLastSearch(EntryList* entries, std::vector<std::string>* rootPaths) {
  Append(entries, gLastSearchEntries);
  if (rootPaths) rootPaths->clear();
  if (gLastSearchPaths.IsEmpty()) return false;
  Append(rootPaths, {gLastSearchPaths.Get()});
  return true;
}

bool EditLastSearch(const ListEdit& edit) {
  EntryList kept;
  for (const RefPtr<MediaListEntry>& entry : gLastSearchEntries) {
    if (!edit.editFile || edit.editFile(*entry) != EntryFate::Remove) kept.push_back(entry);
  }
  if (edit.newFiles) Append(&kept, edit.newFiles());
  if (edit.unlistedFiles) Append(&kept, edit.unlistedFiles());
  gLastSearchEntries = std::move(kept);
  return true;
}

// What became of a change that a list file was to take.
enum class ListOutcome {
  Replaced,     // The list file holds it now.
  HeldAlready,  // The list file held it before.
  NoList,       // The list file is gone, or the host reads none: nothing will take the change.
  Failed,       // The list file cannot take it now, but may later.
};

// Of a change that the list did not take.
ListOutcome Untaken(const std::string& listPath) {
  const bool noList = YVK_IsMissingUTF8(listPath.c_str()) || !ProjectCreateFileRead;
  return noList ? ListOutcome::NoList : ListOutcome::Failed;
}

// None when the list cannot be read now.
std::optional<bool> NeedsEdit(const std::string& listPath, const ListEdit& edit) {
  const LineReaderPtr reader = OpenLineFile(listPath);
  if (!reader) return std::nullopt;
  if (MediaDB_LinesNeedEdit(*reader, edit)) return true;
  if (reader->HasFailed()) return std::nullopt;
  return false;
}

// An edit reads the list while it writes the new one, so another host's edit that swapped its
// list in meanwhile would be undone. Null when the list must not be edited now.
UniqueHandle LockForEditing(const std::string& listPath) {
  return YVK_LockForWritingInTurn(listPath);
}

ListOutcome EditListFile(const std::string& path, const ListEdit& edit) {
  const UniqueHandle lock = LockForEditing(path);
  if (!lock) return Untaken(path);
  std::optional<ListEditResult> result;  // None when the list could not be read whole.
  const bool replaced = ReplaceLineFile(path, kUpdateSuffix, [&](LineWriter& writer) {
    const LineReaderPtr reader = OpenLineFile(path);
    if (!reader) return false;
    const ListEditResult edited = MediaDB_EditLines(*reader, writer, edit);
    if (!reader->HasFailed()) result = edited;
    return result == ListEditResult::Changed;
  });
  if (replaced) return ListOutcome::Replaced;
  return result == ListEditResult::Unchanged ? ListOutcome::HeldAlready : Untaken(path);
}

// Most databases do not hold the files, and reading one costs far less than copying it.
ListOutcome UpdateListFile(const std::string& listPath, const ListEdit& edit) {
  const std::optional<bool> needed = NeedsEdit(listPath, edit);
  if (!needed) return Untaken(listPath);
  return *needed ? EditListFile(listPath, edit) : ListOutcome::HeldAlready;
}

// An edit of the list's files is made at once. Renames and changes, which go to every list, are
// first looked for; a merge of changes sees what the list holds of their files.
ListOutcome Take(const std::string& listPath, const ListUpdate& update) {
  if (!update.NamesFiles())
    return EditListFile(listPath,
                        {.editFile = update.editFile, .unlistedFiles = update.unlistedFiles});
  return UpdateListFile(listPath, update.editFile
                                      ? MediaDB_MergeEdit(update.changes, update.editFile)
                                      : MediaDB_UpdateEdit(update.renames, update.changes));
}

// A list that is gone took nothing.
ListOutcome TellTaken(const ListUpdate& update, ListOutcome outcome) {
  const bool taken = outcome == ListOutcome::Replaced || outcome == ListOutcome::HeldAlready;
  if (taken && update.taken) update.taken();
  return outcome;
}

// True when the list took every update that it kept.
bool WriteKeptUpdates(const std::string& listPath) {
  return gKeptListUpdates.WriteInOrder(listPath, [&](const ListUpdate& update) {
    return TellTaken(update, Take(listPath, update)) != ListOutcome::Failed;
  });
}

// A list takes its changes in the order they came: a new one only once it took all that it
// kept, which would otherwise undo the new one when it takes them later.
template <typename Change>
ListOutcome InTurn(const std::string& listPath, Change change) {
  return WriteKeptUpdates(listPath) ? change() : ListOutcome::Failed;
}

// Kept behind the others when the list cannot take it now.
ListOutcome TakeOrKeep(const std::string& listPath, const ListUpdate& update) {
  const ListOutcome outcome =
      InTurn(listPath, [&] { return TellTaken(update, Take(listPath, update)); });
  if (outcome == ListOutcome::Failed) gKeptListUpdates.Keep(listPath, update);
  return outcome;
}

// True when a list file was replaced.
bool UpdateShortcutLists(const ListUpdate& update) {
  bool replaced = false;
  for (const ShortcutInfo& shortcut : Explorer_ListShortcuts()) {
    const std::optional<std::string> listPath = MediaDB_ResolveListPath(shortcut.target);
    if (listPath && TakeOrKeep(*listPath, update) == ListOutcome::Replaced) replaced = true;
  }
  return replaced;
}

// Without `loaded`, only the roots.
std::optional<ListContent> ReadFromDisk(const std::string& path, const EntryList* loaded) {
  WriteKeptUpdates(path);
  const LineReaderPtr reader = OpenLineFile(path);
  if (!reader) return std::nullopt;
  ListContent content = loaded ? MediaDB_ReadLines(*reader, *loaded)
                               : ListContent{.rootPaths = MediaDB_ReadRootLines(*reader)};
  // Half a database must not pass for the whole: the next edit would write it back.
  if (reader->HasFailed()) return std::nullopt;
  gKeptListUpdates.ApplyTo(path, content.entries);
  return content;
}

}  // namespace

void MediaDB_DropLastSearch() {
  gLastSearchEntries = EntryList();
  gLastSearchPaths.Clear();
}

bool MediaDB_ReadListFile(std::string_view listPath, EntryList* entries,
                          std::vector<std::string>* rootPaths, const EntryList& loaded) {
  if (MediaDB_IsLastSearchPath(listPath)) return ReadLastSearch(entries, rootPaths);
  std::optional<ListContent> content =
      ReadFromDisk(std::string(listPath), entries ? &loaded : nullptr);
  if (!content) return false;
  Append(entries, std::move(content->entries));
  Append(rootPaths, std::move(content->rootPaths));
  return true;
}

std::optional<ListContent> MediaDB_ReadListForChange(std::string_view listPath,
                                                     const EntryList& loaded) {
  if (!MediaDB_IsLastSearchPath(listPath)) return ReadFromDisk(std::string(listPath), &loaded);
  ListContent content;
  if (!ReadLastSearch(&content.entries, &content.rootPaths)) return std::nullopt;
  return content;
}

bool MediaDB_WriteListFile(std::string_view listPath, const EntryList& entries,
                           std::span<const std::string> rootPaths) {
  if (MediaDB_IsLastSearchPath(listPath)) {
    gLastSearchEntries = entries;
    gLastSearchPaths = rootPaths.empty() ? std::string() : rootPaths.front();
    return true;
  }
  // What the list kept is newer than what was read of it before.
  const std::string path(listPath);
  const bool written = ReplaceLineFile(path, kUpdateSuffix, [&](LineWriter& writer) {
    MediaDB_WriteLines(writer, entries, rootPaths);
    return true;
  });
  WriteKeptUpdates(path);
  return written;
}

bool MediaDB_EditListFile(std::string_view listPath, const ListEdit& edit) {
  if (MediaDB_IsLastSearchPath(listPath)) return EditLastSearch(edit);
  const std::string path(listPath);
  const ListOutcome outcome = InTurn(path, [&] { return EditListFile(path, edit); });
  return outcome == ListOutcome::Replaced || outcome == ListOutcome::HeldAlready;
}

void MediaDB_EditListFileOrKeep(std::string_view listPath, FileEdit editFile,
                                std::function<EntryList()> unlistedFiles,
                                std::function<void()> taken) {
  const ListUpdate update{.editFile = std::move(editFile),
                          .unlistedFiles = std::move(unlistedFiles),
                          .taken = std::move(taken)};
  if (!MediaDB_IsLastSearchPath(listPath)) {
    TakeOrKeep(std::string(listPath), update);
  } else if (EditLastSearch({.editFile = update.editFile, .unlistedFiles = update.unlistedFiles}) &&
             update.taken) {
    update.taken();
  }
}

bool MediaDB_UpdateAllListFiles(const PathRenames& renames, const ChangedEntries& changes) {
  if (renames.empty() && changes.empty()) return false;
  ScanJob::ApplyChanges(renames, changes);
  return UpdateShortcutLists({renames, changes});
}

void MediaDB_MergeIntoAllListFiles(const ChangedEntries& changes, FileEdit merge) {
  if (changes.empty()) return;
  ScanJob::ApplyChanges({}, changes, merge);
  UpdateShortcutLists({.changes = changes, .editFile = std::move(merge)});
}

void MediaDB_UpdateListFileOrKeep(std::string_view listPath, const ChangedEntries& changes) {
  if (MediaDB_IsLastSearchPath(listPath) || changes.empty()) return;
  TakeOrKeep(std::string(listPath), {.changes = changes});
}

void MediaDB_WriteKeptUpdates() {
  for (const std::string& listPath : gKeptListUpdates.ListPaths()) WriteKeptUpdates(listPath);
}

std::optional<FileStamp> MediaDB_ListFileStamp(std::string_view location) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(location);
  return listPath ? FileStampOf(*listPath) : std::nullopt;
}

bool MediaDB_RememberListFileStamp(ListedLocation& view) {
  const std::optional<FileStamp> stamp = MediaDB_ListFileStamp(view.path);
  return stamp && stamp->exists && std::exchange(view.listFileStamp, *stamp) != *stamp;
}
