// The dialog procedure of the main window.
#pragma once

#include <windows.h>

INT_PTR CALLBACK Explorer_DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
