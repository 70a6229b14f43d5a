// Giving the tree its items: the roots from the shortcuts, the rest from the file system.
#include <map>

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/tree/subfolders.h"
#include "explorer/tree/tree_items.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/scope_guard.h"

namespace {

// Adds or deletes items at the end until `parent` has `count` of them. New ones are blank.
std::vector<HTREEITEM> ResizeChildren(HWND tree, HTREEITEM parent, size_t count) {
  std::vector<HTREEITEM> items = FolderTree_Children(tree, parent);
  for (; items.size() > count; items.pop_back()) TreeView_DeleteItem(tree, items.back());
  while (items.size() < count) {
    items.push_back(FolderTree_InsertItem(tree, parent, nullptr, {}, {}, nullptr));
  }
  return items;
}

// One pass over the tree. Finding that a folder has no subfolder means reading all of it, so a
// folder that lies under several roots is looked at once.
class TreeRefresh {
 public:
  explicit TreeRefresh(HWND tree) : tree_(tree) {}

  void RefreshItem(HTREEITEM item, const std::string& folder) {
    const bool canExpand =
        FolderTree_IsExpanded(tree_, item) ? RefreshChildren(item, folder) : HasSubfolder(folder);
    if (canExpand != FolderTree_CanExpand(tree_, item)) {
      FolderTree_SetCanExpand(tree_, item, canExpand);
    }
  }

 private:
  // The items are kept by position, so an unchanged tree does not flicker. False when none is left.
  bool RefreshChildren(HTREEITEM item, const std::string& folder) {
    const std::vector<std::string> names = FolderTree_ListSubfolders(folder);
    if (names.empty()) FolderTree_Collapse(tree_, item);
    const std::vector<HTREEITEM> children = ResizeChildren(tree_, item, names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      if (!EqualsNoCase(FolderTree_Label(tree_, children[i]), names[i])) {
        FolderTree_SetLabel(tree_, children[i], names[i]);
      }
      RefreshItem(children[i], JoinPath(folder, names[i]));
    }
    return !names.empty();
  }

  bool HasSubfolder(const std::string& folder) {
    const auto [known, isNew] = hasSubfolder_.try_emplace(folder);
    if (isNew) known->second = FolderTree_HasSubfolder(folder);
    return known->second;
  }

  HWND tree_;
  std::map<std::string, bool, NoCaseLess> hasSubfolder_;
};

}  // namespace

void FolderTree_PopulateChildren(HWND tree, HTREEITEM item) {
  const std::optional<std::string> folder = FolderTree_GetItemPath(tree, item);
  if (!folder || TreeView_GetChild(tree, item)) return;
  for (const std::string& name : FolderTree_ListSubfolders(*folder)) {
    FolderTree_InsertItem(tree, item, nullptr, name, JoinPath(*folder, name), nullptr);
  }
}

void FolderTree_OnExpanding(HWND tree, HTREEITEM item, UINT action) {
  const bool isExpanded = FolderTree_IsExpanded(tree, item);
  if (!isExpanded && action != TVE_COLLAPSE) FolderTree_PopulateChildren(tree, item);
  if (isExpanded && action != TVE_EXPAND) FolderTree_Collapse(tree, item);
}

void FolderTree_CollapseAll(HWND tree) {
  const HTREEITEM selected = TreeView_GetSelection(tree);
  const HTREEITEM selectedRoot = FolderTree_RootOf(tree, selected);
  const bool isSelectionBelow = FolderTree_IsUnder(tree, selected, selectedRoot);
  // Deleting the selected folder moves the caret on, and the view is not to follow it there.
  const ScopedCount quiet(gTreeSelectGuard);
  for (const HTREEITEM root : FolderTree_Children(tree, nullptr)) FolderTree_Collapse(tree, root);
  if (isSelectionBelow) TreeView_SelectItem(tree, selectedRoot);
}

void FolderTree_RefreshAll() {
  const HWND tree = MainControl(Control::FolderTree);
  const ScopedCount quiet(gTreeSelectGuard);
  TreeRefresh refresh(tree);
  for (const HTREEITEM root : FolderTree_Children(tree, nullptr)) {
    refresh.RefreshItem(root, FolderTree_GetItemPath(tree, root).value_or(""));
  }
}

void FolderTree_BuildRoots() {
  const HWND tree = MainControl(Control::FolderTree);
  const ScopedCount quiet(gTreeSelectGuard);
  const ShortcutEntry* selected = FolderTree_ShortcutOf(tree, TreeView_GetSelection(tree));

  const std::vector<HTREEITEM> roots = ResizeChildren(tree, nullptr, gShortcuts.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    FolderTree_SetLabel(tree, roots[i], gShortcuts[i]->GetDisplayName());
    FolderTree_SetShortcut(tree, roots[i], gShortcuts[i].get());
  }
  FolderTree_RefreshAll();

  if (const HTREEITEM root = FolderTree_FindRootByParam(tree, selected)) {
    TreeView_SelectItem(tree, root);
    TreeView_EnsureVisible(tree, root);
  }
}
