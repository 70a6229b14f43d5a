// Changing which folders a database scans. Both do nothing when its list file cannot be read.
#pragma once

#include <string>

// Asks for a folder, adds it and starts scanning it.
void Explorer_AddPathToDatabase(const std::string& listPath);
// Drops the folder together with the entries below it. No media file is touched.
void Explorer_RemovePathFromDatabase(const std::string& listPath, const std::string& folder);
