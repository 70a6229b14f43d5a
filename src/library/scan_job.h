// The one background job that fills or checks a database, or gathers a folder tree for a search.
// It works in short portions on the timer of its progress dialog. However it ends, it writes the
// list as far as it got.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/file_changes.h"
#include "library/list_format.h"
#include "library/media_list_entry.h"
#include "library/scan_mode.h"

// The progress dialog. A job runs exactly while it exists.
extern HWND gScanDialog;
// List files that wait for their turn, each to be scanned in the mode of the running job.
extern std::deque<std::string> gScanQueue;

namespace ScanJob {

// Ends a running job first. Without `foldersToWalk` the root paths are walked. `content` is the
// list as read: a folder to walk that it does not name becomes a root.
void Start(std::string_view listPath, ListContent content,
           const std::vector<std::string>& foldersToWalk, ScanModes mode);
// Reads the database and starts on it; false, starting nothing, when it cannot be read.
bool StartOnListFile(std::string_view listPath, ScanModes mode);

// `location` is a database's bare name or full path.
bool IsFilling(std::string_view location);
// When the job is filling that database, appends what it holds so far and returns true.
bool CopyResults(std::string_view location, EntryList& entries,
                 std::vector<std::string>& rootPaths);
// The database as it stands: the job's results when it is filling that one, else the list file.
std::optional<ListContent> ReadDatabase(std::string_view listPath);
// Keeps the job from undoing renames and edits when it writes its list. With `merge`, a changed
// file's entry takes what that makes of it rather than the changed entry whole.
void ApplyChanges(const PathRenames& renames, const ChangedEntries& changes,
                  const FileEdit& merge = nullptr);
// When the job is filling that database, lets `change` see each of its entries, so that what was
// stored of the files meanwhile reaches the list that the job writes.
void ChangeResults(std::string_view location, const std::function<void(MediaListEntry&)>& change);

// Ends the job, if any, and drops the queue. Must be called before the module is unloaded.
void End();
// Call before reading a database in order to change it, and before deleting one.
void EndIfFilling(std::string_view location);
// Ends a running search, whose partial result is then not reused.
void CancelSearch();

}  // namespace ScanJob

// Walks `folder` into the database; when it is empty, all root paths. A folder that is no root
// becomes one.
void MediaDB_StartScanOfPath(std::string_view listPath, std::string_view folder,
                             std::vector<std::string> rootPaths, EntryList entries, ScanModes mode);
