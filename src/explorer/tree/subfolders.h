// The subfolders that the tree shows: all whose name does not begin with a dot. A database, and a
// folder that cannot be listed, has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Their names, in natural order.
std::vector<std::string> FolderTree_ListSubfolders(std::string_view folder);
// Stops looking at the first one.
bool FolderTree_HasSubfolder(std::string_view folder);
