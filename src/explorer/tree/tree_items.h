// The state of single tree items, for the folder tree's own files.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

struct ShortcutEntry;

// The roots when `parent` is null.
std::vector<HTREEITEM> FolderTree_Children(HWND tree, HTREEITEM parent);

std::string FolderTree_Label(HWND tree, HTREEITEM item);
void FolderTree_SetShortcut(HWND tree, HTREEITEM item, ShortcutEntry* entry);

// Whether the item has an expand button, which it may have without any child items.
bool FolderTree_CanExpand(HWND tree, HTREEITEM item);
void FolderTree_SetCanExpand(HWND tree, HTREEITEM item, bool canExpand);

// Deletes the item's children and marks it as collapsed.
void FolderTree_Collapse(HWND tree, HTREEITEM item);
