// The lines of a database's list file:
//
//   PATH "D:\Drums"                                  a scanned folder
//   FILE "D:\Drums\kick.wav" 88244 0 1700000000 1    path, size low and high, time, flags
//   DATA t:Kick "A:Edited artist"                    fields by letter; upper case marks an edit
//   USER Mood dark 1                                 a user value and its flag
//
// Lines from one that starts with "<" to its ">" are a block, which is kept but never interpreted.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_api/line_file.h"
#include "library/file_changes.h"
#include "library/media_list_entry.h"

struct ListContent {
  std::vector<std::string> rootPaths = {};
  EntryList entries = {};
  // False when the reading ends at damage before any place where new files would be read: an
  // edit that adds files is refused then.
  bool takesNewFiles = true;
  // The files named past the point where the reading ends at damage. Their lines stay in the list,
  // unshown, with the user's edits, until the damage is mended: they are the list's, not new.
  std::vector<std::string> unreadFiles = {};
};

// Bad lines are skipped; the lines past damage that ends the reading are looked through only for
// the files they name. An entry that equals the one at its position in `loaded` is shared with
// that list, so that a database read a second time takes no more memory.
ListContent MediaDB_ReadLines(LineReader& reader, const EntryList& loaded = {});
// Reads only as far as the first file.
std::vector<std::string> MediaDB_ReadRootLines(LineReader& reader);

void MediaDB_WriteLines(LineWriter& writer, const EntryList& entries,
                        std::span<const std::string> rootPaths);
// The FILE line and the record's lines.
void MediaDB_WriteFileLines(LineWriter& writer, const MediaListEntry& entry);
// Only the FILE line, for a record whose lines stay as they are.
void MediaDB_WriteFileLineAlone(LineWriter& writer, const MediaListEntry& entry);
// Writes nothing for null.
void MediaDB_WriteRecordLines(LineWriter& writer, const MediaInfoRecord* record);

enum class EntryFate {
  Keep,
  Rewrite,          // Its lines are written again from the entry.
  RewriteFileLine,  // Only its file line is, and its DATA and USER lines stay as they are.
  Remove,
};

// Asked about a file that a list holds, as the list holds it; may change it before Rewrite.
using FileEdit = std::function<EntryFate(MediaListEntry& entry)>;

// A change to a list that leaves every line it does not concern as it was, damaged ones too. Each
// part may be empty.
struct ListEdit {
  // Asked about each file that a reader of the list finds, which it may change before Rewrite.
  std::function<EntryFate(MediaListEntry& entry)> editFile = nullptr;
  // When set, `editFile` is asked only about the files that this picks by their path, where their
  // file line is in the module's own spelling, as an update from outside the list's view finds
  // them, each before the next one is picked. It sees of them only what their file line holds, so
  // that a file that it rewrites must get a record of its own, or keep its DATA and USER lines
  // through RewriteFileLine. The lines of all other files are copied unread. So an update of a
  // list of half a million files costs little more than a copy of its lines.
  std::function<bool(std::string_view path)> picksFile = nullptr;
  // With `picksFile`: the files that it picks are read whole, so that `editFile` sees their
  // records too.
  bool readsPickedRecords = false;
  // Asked about each scanned folder; true takes it out.
  std::function<bool(std::string_view root)> dropsRoot = nullptr;
  // Those that the list names before its first file already are left out.
  std::vector<std::string> newRoots = {};
  // Asked once, after the last file was edited: the files to add where a reader finds them.
  std::function<EntryList()> newFiles = nullptr;
  // The same for files that the list names nowhere, as `editFile` saw: asked only when the lines
  // are read to their end, since past damage the list may name them, and where there is a place
  // for new files.
  std::function<EntryList()> unlistedFiles = nullptr;
};

enum class ListEditResult {
  Changed,
  Unchanged,
  // The new files would have had to go where a reader never looks, or take over a stray line.
  Refused,
};

ListEditResult MediaDB_EditLines(LineReader& reader, LineWriter& writer, const ListEdit& edit);
// Whether MediaDB_EditLines would change anything.
bool MediaDB_LinesNeedEdit(LineReader& reader, const ListEdit& edit);

// The edit that brings a list up to date with renamed and changed files, as the databases take a
// folder's changes: a changed file's entry gives the file line its size, time and flags, and its
// record replaces the file's DATA and USER lines. It points into the maps, which must outlive it.
ListEdit MediaDB_UpdateEdit(const PathRenames& renames, const ChangedEntries& changes);
// The edit that lets `merge` make the change of each changed file from what the list holds of it,
// records included. It points into the map, which must outlive it.
ListEdit MediaDB_MergeEdit(const ChangedEntries& changes, FileEdit merge);
