// The context menu of the file list's column header.
#pragma once

#include <windows.h>

class ExplorerView;

// Shows the menu and carries out the pick.
void FileList_ShowHeaderMenu(ExplorerView& view, POINT screenPoint);
