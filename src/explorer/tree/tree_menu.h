// The folder tree's context menus, and the commands that only they offer.
#pragma once

#include <windows.h>

// Selects the item at the point, shows the menu for it and carries out the pick.
void FolderTree_ShowMenu(HWND tree, POINT screenPoint);
