// The classic file dialogs and folder browser with UTF-8 text. Each function takes the ANSI form
// of the Windows call's parameters. Most callers want file_chooser.h instead.
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

// A single name that does not fit the buffer counts as not chosen; of several names, those that
// fit are returned.
bool YVK_GetOpenFileNameUTF8(OPENFILENAMEA* request);
bool YVK_GetSaveFileNameUTF8(OPENFILENAMEA* request);

// The caller frees the result with CoTaskMemFree.
PIDLIST_ABSOLUTE YVK_SHBrowseForFolderUTF8(BROWSEINFOA* request);
// False when the list has no path or the path does not fit.
bool YVK_SHGetPathFromIDListUTF8(PCIDLIST_ABSOLUTE list, char* buffer, int size);
LRESULT YVK_BrowseSetSelectionUTF8(HWND browser, const char* path);
