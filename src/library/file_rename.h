// Renaming the file that the user picks, and moving a file with its companions. FileMoves makes the
// moves so that all that is known of the files follows them.
#pragma once

#include <string>

// Asks for a new name and renames the file; it keeps its folder and its extension.
void FileOps_RenameSelectedFile(std::string path);

// Never replaces a file. Companions are the host's peak file and a project's proxy. True when the
// file itself was moved.
bool FileOps_MoveWithCompanions(const std::string& oldPath, const std::string& newPath,
                                bool withCompanions);
