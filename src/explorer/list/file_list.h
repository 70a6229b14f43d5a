// The file list's share of the main window's messages.
#pragma once

#include <windows.h>

class ExplorerView;

// Takes every message before the dialog procedure does; anything but 0 ends the message.
// WM_INITDIALOG prepares the control.
INT_PTR FileList_HandleMessage(ExplorerView& view, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam);
