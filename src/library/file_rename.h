// Renaming and moving files so that their companions and all that is known of them follow.
#pragma once

#include <string>

#include "library/file_changes.h"

// Asks for a new name and renames the file; it keeps its folder and its extension.
void FileOps_RenameSelectedFile(std::string path);

// Never replaces a file. Companions are the host's peak file and a project's proxy. True when the
// file itself was moved.
bool FileOps_MoveWithCompanions(const std::string& oldPath, const std::string& newPath,
                                bool withCompanions);

// Tells the caches, the temporary marks and the databases of files that were moved.
void FileOps_RecordMoves(const PathRenames& moves);
// The same but for the temporary marks, which live in memory only: for moves that a note names.
void FileOps_RecordMovedRecords(const PathRenames& moves);
