#include "library/database.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "library/kept_list_updates.h"
#include "library/library_needs.h"
#include "library/line_files.h"
#include "library/list_file.h"
#include "library/scan_job.h"

namespace {

// List files are numbered from 0; when these are all taken, the current time is the last resort.
constexpr unsigned kListFileNumbers = 1999;

void ReportCreationFailure(const std::string& lastPath) {
  const std::string text = YVK_LocalizeText(
                               "Error creating new database!\r\n\r\n"
                               "The last file for which creation failed was:\r\n\r\n") +
                           lastPath;
  YVK_MessageBoxUTF8(gMainWindow, text.c_str(), YVK_LocalizeText("Database Creation Error"), MB_OK);
}

// In their order, those of the paths that are neither a root folder nor a file of the list.
std::vector<std::string> UnknownPaths(const std::vector<std::string>& paths,
                                      const ListContent& database) {
  std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> unknown(paths.begin(), paths.end());
  for (const std::string& root : database.rootPaths) unknown.erase(root);
  for (const RefPtr<MediaListEntry>& entry : database.entries) unknown.erase(entry->path);
  for (const std::string& file : database.unreadFiles) unknown.erase(file);

  std::vector<std::string> ordered;
  for (const std::string& path : paths) {
    if (unknown.contains(path)) ordered.push_back(path);
  }
  return ordered;
}

}  // namespace

std::string MediaDB_TitleFor(std::string_view folder) {
  const std::string_view name = FilePart(folder);
  return kDatabaseTitlePrefix + std::string(name.empty() ? folder : name);
}

void MediaDB_CreateDatabase(std::string_view title, std::string_view folder) {
  const std::optional<std::string> databaseFolder = MediaDB_Folder();
  if (!databaseFolder) return;
  YVK_CreateDirectoryUTF8(databaseFolder->c_str());

  std::string listPath;
  for (unsigned i = 0; i <= kListFileNumbers; ++i) {
    const unsigned number = i < kListFileNumbers ? i : static_cast<unsigned>(std::time(nullptr));
    listPath = JoinPath(*databaseFolder, Format("%02x%s", number, kListFileExtension));
    if (!HostBool(file_exists(listPath.c_str())) &&
        MediaDB_InitNewListFile(listPath, title, folder))
      return;
  }
  ReportCreationFailure(listPath);
}

// A database made from a folder holds the folder from the start, or it is not made: a list without
// it would stay empty, and the scan's results would have no root to belong to.
bool MediaDB_InitNewListFile(const std::string& listPath, std::string_view title,
                             std::string_view folder) {
  // The changes that a deleted database of this name kept, as on a full disk, went with it.
  gKeptListUpdates.Forget(listPath);
  // Adding the shortcut may navigate, and the caller's text may be the view's.
  const std::vector<std::string> rootPaths = {std::string(folder)};
  const bool made = rootPaths.front().empty() ? CreateLineFile(listPath) != nullptr
                                              : MediaDB_WriteListFile(listPath, {}, rootPaths);
  if (!made) return false;
  Explorer_AddDatabaseShortcut(FilePart(listPath), title);
  if (!rootPaths.front().empty())
    MediaDB_StartScanOfPath(listPath, rootPaths.front(), rootPaths, {}, {});
  return true;
}

void MediaDB_AddDroppedFiles(std::string_view listPath, HDROP drop) {
  std::optional<ListContent> database = ScanJob::ReadDatabase(listPath);
  if (!database) return;

  std::vector<std::string> newFolders;
  EntryList newFiles;
  for (const std::string& path : UnknownPaths(DroppedFiles(drop), *database)) {
    const std::optional<FileStatus> status = YVK_StatUTF8(path.c_str());
    if (status && status->IsFolder()) {
      newFolders.push_back(path);
    } else if (const MediaFileKind kind = MediaInfo_GetFileKind(path); IsLibraryKind(kind)) {
      newFiles.push_back(MakeRef<MediaListEntry>(path, kind));
    }
  }
  if (newFiles.empty() && newFolders.empty()) return;
  // The edit would refuse the files, and those that a new folder's walk finds, so the drop is
  // ignored as for a database that cannot be read, rather than have them show while a job runs and
  // vanish as it writes the list. Files ahead of the folder's line would hide it from a reader of
  // the folders alone.
  if (!database->takesNewFiles) return;

  // Before the job, which a kill may never let end.
  MediaDB_EditListFile(listPath, {.newRoots = newFolders, .newFiles = [&] { return newFiles; }});
  ScanModes mode;
  mode.Set(ScanMode::CompleteNew, !newFiles.empty());
  mode.Set(ScanMode::CheckOnly, newFolders.empty());
  std::ranges::copy(newFiles, std::back_inserter(database->entries));
  ScanJob::Start(listPath, std::move(*database), newFolders, mode);
}

std::string MediaDB_PathComboToListFile() {
  const std::string text = Explorer_PathBoxText();
  return text.empty() ? text : MediaDB_FindShortcutListFile(text).value_or(text);
}

std::optional<std::string> MediaDB_FindShortcutListFile(std::string_view title) {
  std::optional<std::string> first;
  for (const ShortcutInfo& shortcut : Explorer_ListShortcuts()) {
    if (!EqualsNoCase(shortcut.title, title) || !MediaDB_IsListPath(shortcut.target)) continue;
    // Two databases easily get one title, which then means the one that is shown.
    if (MediaDB_IsSameList(shortcut.target, Explorer_ListedLocation().path)) return shortcut.target;
    if (!first) first = shortcut.target;
  }
  return first;
}
