// Copying and moving dropped or pasted files into a folder. Failures are silent, and no file is
// ever replaced. The drop handle stays the caller's.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <string_view>

// Folders among the dropped items are left out. With `skipSameFolder` so are files that already
// lie in `folder`; without it they get a copy beside them.
void FileOps_CopyFilesToFolder(std::string_view folder, HDROP drop, bool skipSameFolder, bool move);

// Hands the drop to the folder or database of the tree item under the mouse cursor.
void FileOps_DropOnTreeItem(HDROP drop, bool move);

// True when every byte reached a new file at `destination`; otherwise nothing is left there.
bool FileOps_CopyFile(const std::string& source, const std::string& destination);
