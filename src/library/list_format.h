// The lines of a database's list file:
//
//   PATH "D:\Drums"                                  a scanned folder
//   FILE "D:\Drums\kick.wav" 88244 0 1700000000 1    path, size low and high, time, flags
//   DATA t:Kick "A:Edited artist"                    fields by letter; upper case marks an edit
//   USER Mood dark 1                                 a user value and its flag
//
// Lines from one that starts with "<" to its ">" are a block, which is kept but never interpreted.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host_api/line_file.h"
#include "library/file_changes.h"
#include "library/media_list_entry.h"

struct ListContent {
  std::vector<std::string> rootPaths;
  EntryList entries;
};

// Bad lines are skipped. An entry that equals the one at its position in `loaded` is shared with
// that list, so that a database read a second time takes no more memory.
ListContent MediaDB_ReadLines(LineReader& reader, const EntryList& loaded = {});
// Reads only as far as the first file.
std::vector<std::string> MediaDB_ReadRootLines(LineReader& reader);

void MediaDB_WriteLines(LineWriter& writer, const EntryList& entries,
                        std::span<const std::string> rootPaths);
// Writes nothing for null.
void MediaDB_WriteRecordLines(LineWriter& writer, const MediaInfoRecord* record);

// Whether MediaDB_CopyUpdatedLines would change anything.
bool MediaDB_LinesNeedUpdate(LineReader& reader, const PathRenames& renames,
                             const ChangedEntries& changes);
// Copies every line as it is, except those of the renamed and the changed files.
void MediaDB_CopyUpdatedLines(LineReader& reader, LineWriter& writer, const PathRenames& renames,
                              const ChangedEntries& changes);
