// The folder tree. A root item carries its ShortcutEntry; a folder item carries nothing, and its
// path is made of the labels above it. An item has children only while it is expanded.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

struct ShortcutEntry;

// While above zero, changes of the tree's selection open nothing.
extern int gTreeSelectGuard;
// From FolderTree_ScheduleOpen until the item is opened.
extern bool gTreeOpenPending;

// Null for a folder item and for no item.
ShortcutEntry* FolderTree_ShortcutOf(HWND tree, HTREEITEM item);
// The root that the item lies under, or the item itself when it is one.
HTREEITEM FolderTree_RootOf(HWND tree, HTREEITEM item);
HTREEITEM FolderTree_FindRootByParam(HWND tree, const ShortcutEntry* entry);
// An item is not under itself.
bool FolderTree_IsUnder(HWND tree, HTREEITEM item, HTREEITEM ancestor);
std::optional<std::string> FolderTree_GetItemPath(HWND tree, HTREEITEM item);
// The item at a point of the screen, or null.
HTREEITEM FolderTree_ItemAt(HWND tree, POINT screenPoint);
bool FolderTree_IsExpanded(HWND tree, HTREEITEM item);
void FolderTree_SetLabel(HWND tree, HTREEITEM item, const std::string& label);

// A null `parent` is the root level, a null `after` the last place. The item gets an expand button
// when `folder` has a subfolder.
HTREEITEM FolderTree_InsertItem(HWND tree, HTREEITEM parent, HTREEITEM after,
                                const std::string& label, const std::string& folder,
                                ShortcutEntry* entry);
void FolderTree_PopulateChildren(HWND tree, HTREEITEM item);
void FolderTree_DeleteChildren(HWND tree, HTREEITEM item);
// Answers TVN_ITEMEXPANDING, whose `action` this takes: fills the item or empties it.
void FolderTree_OnExpanding(HWND tree, HTREEITEM item, UINT action);
void FolderTree_CollapseAll(HWND tree);

// Brings every item in line with the file system.
void FolderTree_RefreshAll();
// Makes the roots match `gShortcuts`, then refreshes.
void FolderTree_BuildRoots();

// Selects the item that comes closest to the location, without opening it.
void FolderTree_SelectPath(HWND tree, std::string_view location);
// Opens the selected item after a pause, so that a burst of changes opens only the last.
void FolderTree_ScheduleOpen();
void FolderTree_OpenSelected(HWND tree);
