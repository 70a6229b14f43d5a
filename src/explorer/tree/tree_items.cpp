/*
 * Wraps the tree view's item messages and turns items into shortcuts and paths. An item's
 * parameter points to its ShortcutEntry when it is a root and is null below one, so the walks up
 * the parents stop at the first item that has one. A folder's path is not stored but put together
 * from labels and the shortcut's location. The expand button is kept apart from the children,
 * because collapsing an item deletes them.
 */
#include "explorer/tree/tree_items.h"

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/tree/subfolders.h"
#include "foundation/path.h"

namespace {

// The zeroed fields double as the answer for a null item, for which Read sends nothing: no
// shortcut and no expand button.
TVITEMA ItemRecord(HTREEITEM item, UINT mask) {
  TVITEMA record{};
  record.mask = TVIF_HANDLE | mask;
  record.hItem = item;
  return record;
}

// A null item gives the record back unchanged.
TVITEMA Read(HWND tree, TVITEMA record) {
  if (record.hItem) SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record));
  return record;
}

void Write(HWND tree, const TVITEMA& record) {
  SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record));
}

// Leaves single backslashes, and none at the end. The first byte stays, so "\\server" does too.
std::string WithoutSpareBackslashes(std::string_view path) {
  std::string clean;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool isSpare = i > 0 && path[i] == '\\' && (i + 1 == path.size() || path[i + 1] == '\\');
    if (!isSpare) clean.push_back(path[i]);
  }
  return clean;
}

}  // namespace

std::vector<HTREEITEM> FolderTree_Children(HWND tree, HTREEITEM parent) {
  std::vector<HTREEITEM> children;
  HTREEITEM child = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree);
  // The list is complete before the caller gets it, so the caller may delete items while going
  // through it. A deleted item could not be asked for its next sibling.
  for (; child; child = TreeView_GetNextSibling(tree, child)) children.push_back(child);
  return children;
}

std::string FolderTree_Label(HWND tree, HTREEITEM item) {
  constexpr int kLabelBytes = 1024;
  char label[kLabelBytes] = "";
  TVITEMA record = ItemRecord(item, TVIF_TEXT);
  record.pszText = label;
  // The terminator is included, so a label of more than 1023 bytes comes back cut off.
  record.cchTextMax = sizeof label;
  Read(tree, record);
  return label;
}

void FolderTree_SetLabel(HWND tree, HTREEITEM item, const std::string& label) {
  TVITEMA record = ItemRecord(item, TVIF_TEXT);
  record.pszText = const_cast<char*>(label.c_str());
  Write(tree, record);
}

ShortcutEntry* FolderTree_ShortcutOf(HWND tree, HTREEITEM item) {
  return reinterpret_cast<ShortcutEntry*>(Read(tree, ItemRecord(item, TVIF_PARAM)).lParam);
}

void FolderTree_SetShortcut(HWND tree, HTREEITEM item, ShortcutEntry* entry) {
  TVITEMA record = ItemRecord(item, TVIF_PARAM);
  record.lParam = reinterpret_cast<LPARAM>(entry);
  Write(tree, record);
}

bool FolderTree_CanExpand(HWND tree, HTREEITEM item) {
  return Read(tree, ItemRecord(item, TVIF_CHILDREN)).cChildren != 0;
}

void FolderTree_SetCanExpand(HWND tree, HTREEITEM item, bool canExpand) {
  TVITEMA record = ItemRecord(item, TVIF_CHILDREN);
  record.cChildren = canExpand;
  Write(tree, record);
}

bool FolderTree_IsExpanded(HWND tree, HTREEITEM item) {
  return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

HTREEITEM FolderTree_InsertItem(HWND tree, HTREEITEM parent, HTREEITEM after,
                                const std::string& label, const std::string& folder,
                                ShortcutEntry* entry) {
  TVINSERTSTRUCTA insertion{};
  insertion.hParent = parent ? parent : TVI_ROOT;
  insertion.hInsertAfter = after ? after : TVI_LAST;
  insertion.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  insertion.item.pszText = const_cast<char*>(label.c_str());
  // This looks into the folder right away, although the children themselves are added later, by
  // FolderTree_PopulateChildren.
  insertion.item.cChildren = FolderTree_HasSubfolder(folder);
  insertion.item.lParam = reinterpret_cast<LPARAM>(entry);
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insertion)));
}

void FolderTree_DeleteChildren(HWND tree, HTREEITEM item) {
  // A control may take the expand button away together with the last child.
  const bool canExpand = FolderTree_CanExpand(tree, item);
  for (const HTREEITEM child : FolderTree_Children(tree, item)) TreeView_DeleteItem(tree, child);
  FolderTree_SetCanExpand(tree, item, canExpand);
}

// The next expansion lists the folder anew, since FolderTree_PopulateChildren fills an item only
// while it has no child.
void FolderTree_Collapse(HWND tree, HTREEITEM item) {
  FolderTree_DeleteChildren(tree, item);
  TreeView_SetItemState(tree, item, 0, TVIS_EXPANDED);
}

HTREEITEM FolderTree_RootOf(HWND tree, HTREEITEM item) {
  while (item && !FolderTree_ShortcutOf(tree, item)) item = TreeView_GetParent(tree, item);
  return item;
}

HTREEITEM FolderTree_FindRootByParam(HWND tree, const ShortcutEntry* entry) {
  // A root that was just added blank has a null parameter, which a null entry would match.
  if (!entry) return nullptr;
  for (const HTREEITEM root : FolderTree_Children(tree, nullptr)) {
    if (FolderTree_ShortcutOf(tree, root) == entry) return root;
  }
  return nullptr;
}

bool FolderTree_IsUnder(HWND tree, HTREEITEM item, HTREEITEM ancestor) {
  // An item is not under itself. Without the test of `ancestor`, a null one would equal the
  // missing parent of a top item and give true.
  while (item && ancestor) {
    item = TreeView_GetParent(tree, item);
    if (item == ancestor) return true;
  }
  return false;
}

// Labels are joined from the item upwards. For Kick in Drums under a root at D:\Sounds, `below` is
// Drums\Kick when the shortcut is found, and the result is D:\Sounds\Drums\Kick. A null item, or
// one with no shortcut on the way up, has no path.
std::optional<std::string> FolderTree_GetItemPath(HWND tree, HTREEITEM item) {
  std::string below;
  for (; item; item = TreeView_GetParent(tree, item)) {
    if (const ShortcutEntry* entry = FolderTree_ShortcutOf(tree, item)) {
      return WithoutSpareBackslashes(JoinPath(entry->Location(), below));
    }
    below = JoinPath(FolderTree_Label(tree, item), below);
  }
  return std::nullopt;
}

HTREEITEM FolderTree_ItemAt(HWND tree, POINT screenPoint) {
  TVHITTESTINFO hit{};
  hit.pt = screenPoint;
  ScreenToClient(tree, &hit.pt);
  return TreeView_HitTest(tree, &hit);
}
