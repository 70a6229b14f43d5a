// Reading and writing whole databases. A failed write leaves the old list file as it was.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_stamp.h"
#include "foundation/string.h"
#include "foundation/utf8_files.h"
#include "library/file_changes.h"
#include "library/list_format.h"
#include "library/list_path.h"
#include "library/listed_location.h"
#include "library/media_list_entry.h"

// The content of the database kLastSearchName, and the folder that was searched (empty for none).
extern EntryList gLastSearchEntries;
extern YVK_String gLastSearchPaths;
// The next folder search must not reuse them.
extern bool gLastSearchStale;

void MediaDB_DropLastSearch();

// Appends to the lists that are given. False, with nothing appended, when the file cannot be read.
// Where an entry read equals the one at the same position of `loaded`, that one is shared instead.
bool MediaDB_ReadListFile(std::string_view listPath, EntryList* entries,
                          std::vector<std::string>* rootPaths, const EntryList& loaded = {});
// The same, with what a change to the list must know of it besides; none when it cannot be read.
std::optional<ListContent> MediaDB_ReadListForChange(std::string_view listPath,
                                                     const EntryList& loaded = {});
// For a new list, or the last search's. An existing list is better edited.
bool MediaDB_WriteListFile(std::string_view listPath, const EntryList& entries,
                           std::span<const std::string> rootPaths);
// True when the list holds the edit afterwards, false when it could not be read whole, written,
// or took no new file, or could not first take the changes that it kept, which the edit must not
// overtake. The last search's list is edited in memory, where it keeps its folder.
bool MediaDB_EditListFile(std::string_view listPath, const ListEdit& edit);
// The same for a change to files alone, which the list keeps to be made before anything newer
// when it cannot take it now, as MediaDB_UpdateAllListFiles does. So `editFile` and
// `unlistedFiles` must hold all that they need. `taken` is called once the list took the change,
// now or later.
void MediaDB_EditListFileOrKeep(std::string_view listPath, FileEdit editFile,
                                std::function<EntryList()> unlistedFiles = nullptr,
                                std::function<void()> taken = nullptr);

// Brings every database of the shortcut list, and a running scan, up to date. True when a list
// file was replaced. A list that cannot take the update now keeps it, to take it before anything
// newer, and shows it to whoever reads the list meanwhile.
bool MediaDB_UpdateAllListFiles(const PathRenames& renames, const ChangedEntries& changes);
// The same for changed files of which each list, and the scan, takes what `merge` makes of the
// entry that it holds, rather than the changed entry whole. So `merge` must hold all that it needs.
void MediaDB_MergeIntoAllListFiles(const ChangedEntries& changes, FileEdit merge);
// The same for one list, the shown database's say, whose own write of the change failed.
void MediaDB_UpdateListFileOrKeep(std::string_view listPath, const ChangedEntries& changes);
// Writes what the lists kept, as far as they take it now.
void MediaDB_WriteKeptUpdates();

// Of the location's list file; none for a folder, or when the file's state cannot be had.
std::optional<FileStamp> MediaDB_ListFileStamp(std::string_view location);
// Remembers the stamp of the list file that the view shows; true when it differs from the last
// one. A list file that is not there changes nothing.
bool MediaDB_RememberListFileStamp(ListedLocation& view);
