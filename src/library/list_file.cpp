#include "library/list_file.h"

#include <iterator>
#include <utility>

#include "foundation/utf8_files.h"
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
  gLastSearchEntries = std::move(kept);
  return true;
}

bool NeedsUpdate(const std::string& listPath, const PathRenames& renames,
                 const ChangedEntries& changes) {
  const LineReaderPtr reader = OpenLineFile(listPath);
  return reader && MediaDB_LinesNeedUpdate(*reader, renames, changes);
}

// Most databases do not hold the files, and reading one costs far less than copying it.
bool UpdateListFile(const std::string& listPath, const PathRenames& renames,
                    const ChangedEntries& changes) {
  if (!NeedsUpdate(listPath, renames, changes)) return false;
  return ReplaceLineFile(listPath, kUpdateSuffix, [&](LineWriter& writer) {
    const LineReaderPtr reader = OpenLineFile(listPath);
    if (!reader) return false;
    MediaDB_CopyUpdatedLines(*reader, writer, renames, changes);
    return !reader->HasFailed();
  });
}

}  // namespace

void MediaDB_DropLastSearch() {
  gLastSearchEntries = EntryList();
  gLastSearchPaths.Clear();
}

bool MediaDB_ReadListFile(std::string_view listPath, EntryList* entries,
                          std::vector<std::string>* rootPaths, const EntryList& loaded) {
  if (MediaDB_IsLastSearchPath(listPath)) return ReadLastSearch(entries, rootPaths);

  const LineReaderPtr reader = OpenLineFile(std::string(listPath));
  if (!reader) return false;
  ListContent content = entries ? MediaDB_ReadLines(*reader, loaded)
                                : ListContent{MediaDB_ReadRootLines(*reader), {}};
  // Half a database must not pass for the whole: the next edit would write it back.
  if (reader->HasFailed()) return false;
  Append(entries, std::move(content.entries));
  Append(rootPaths, std::move(content.rootPaths));
  return true;
}

bool MediaDB_WriteListFile(std::string_view listPath, const EntryList& entries,
                           std::span<const std::string> rootPaths) {
  if (MediaDB_IsLastSearchPath(listPath)) {
    gLastSearchEntries = entries;
    gLastSearchPaths = rootPaths.empty() ? std::string() : rootPaths.front();
    return true;
  }
  return ReplaceLineFile(listPath, kUpdateSuffix, [&](LineWriter& writer) {
    MediaDB_WriteLines(writer, entries, rootPaths);
    return true;
  });
}

bool MediaDB_EditListFile(std::string_view listPath, const ListEdit& edit) {
  if (MediaDB_IsLastSearchPath(listPath)) return EditLastSearch(edit);
  const std::string path(listPath);
  std::optional<ListEditResult> result;  // None when the list could not be read whole.
  const bool replaced = ReplaceLineFile(path, kUpdateSuffix, [&](LineWriter& writer) {
    const LineReaderPtr reader = OpenLineFile(path);
    if (!reader) return false;
    const ListEditResult edited = MediaDB_EditLines(*reader, writer, edit);
    if (!reader->HasFailed()) result = edited;
    return result == ListEditResult::Changed;
  });
  return replaced || result == ListEditResult::Unchanged;
}

bool MediaDB_UpdateAllListFiles(const PathRenames& renames, const ChangedEntries& changes) {
  if (renames.empty() && changes.empty()) return false;
  ScanJob::ApplyChanges(renames, changes);

  bool replaced = false;
  for (const ShortcutInfo& shortcut : Explorer_ListShortcuts()) {
    const std::optional<std::string> listPath = MediaDB_ResolveListPath(shortcut.target);
    if (listPath && UpdateListFile(*listPath, renames, changes)) replaced = true;
  }
  return replaced;
}

std::optional<FileStatus> MediaDB_ListFileStatus(std::string_view location) {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(location);
  return listPath ? YVK_StatUTF8(listPath->c_str()) : std::nullopt;
}

bool MediaDB_RememberListFileStat(ListedLocation& view) {
  const std::optional<FileStatus> status = MediaDB_ListFileStatus(view.path);
  return status && std::exchange(view.listFileTime, status->modifiedTime) != status->modifiedTime;
}
