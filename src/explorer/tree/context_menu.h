// The context menus of everything in the main window but the file list and the peaks view.
#pragma once

#include <windows.h>

// Answers WM_CONTEXTMENU, whose two parameters this takes; always gives 1.
INT_PTR Explorer_OnContextMenu(HWND window, WPARAM clickedWindow, LPARAM screenPoint);

bool Explorer_IsSameOrChild(HWND window, HWND parent);
