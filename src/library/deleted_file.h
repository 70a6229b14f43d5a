// Telling a file of a database that was deleted from one that is out of reach. A removable disk
// leaves its drive letter to whatever disk is put in next, and none of the database's files is
// there either; yet that disk's folders are not the ones the database was scanned from.
#pragma once

#include <span>
#include <string>
#include <string_view>

// True only when the drive answers, the file is not there, and the folder that the database took
// it from is: the scanned root that holds it or, for a file from elsewhere or one scanned from a
// drive's root, which is there whatever disk is in, its own folder.
bool MediaDB_IsFileDeleted(std::string_view path, std::span<const std::string> rootPaths);
