/*
 * Shows the context menu for the selected tree item and carries out the pick. FolderTree_ShowMenu
 * selects the item under the point, records it in a MenuTarget, prepares the popup that fits it
 * and hands the chosen id to CarryOut. The target stays as it was when the menu opened, while the
 * tree may change during the menu and the dialogs. Renaming and removing therefore check that the
 * shortcut is still the selected one.
 */
#include "explorer/tree/tree_menu.h"

#include <optional>
#include <string>
#include <vector>

#include "explorer/list/menu_writer.h"
#include "explorer/tree/database_paths.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/custom_menus.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/prompt.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "library/list_file.h"
#include "library/scan_job.h"

namespace {

// The ids from here on stand for a database's paths by position: the third path has this id plus
// 2, from which CarryOut gets index 2 again.
constexpr int kFirstPathId = Id(Command::TreeRemovePathFirst);

// The item that a menu is for.
struct MenuTarget {
  explicit MenuTarget(HWND treeControl)
      : tree(treeControl),
        item(TreeView_GetSelection(tree)),
        entry(FolderTree_ShortcutOf(tree, item)) {
    // The paths are read only when there is a list file, so a path in `rootPaths` implies that
    // `listPath` is set. CarryOut relies on this.
    if (entry) listPath = MediaDB_ResolveListPath(entry->target);
    if (listPath) MediaDB_ReadListFile(*listPath, nullptr, &rootPaths);
  }

  // While a menu or a dialog is open, the selection may move or the window close.
  bool IsShortcutStillSelected() const {
    // The entry may be gone by now, so its pointer is compared but not followed. A folder below a
    // root has no entry and gives false.
    return entry && FolderTree_ShortcutOf(tree, TreeView_GetSelection(tree)) == entry;
  }

  // Members are initialised in the order of declaration: `item` needs `tree`, and `entry` needs
  // both.
  HWND tree;
  HTREEITEM item;
  ShortcutEntry* entry;                 // Of a root.
  std::optional<std::string> listPath;  // Of a database.
  std::vector<std::string> rootPaths;
};

ContextPopup PopupFor(const MenuTarget& target) {
  // A database has an entry too, so it must be tested for before the plain shortcut.
  if (target.listPath) return ContextPopup::TreeDatabase;
  if (target.entry) return ContextPopup::TreeShortcut;
  return target.item ? ContextPopup::TreeFolder : ContextPopup::TreeNone;
}

HMENU FindPathSubmenu(HMENU popup) {
  for (int position = 0; position < GetMenuItemCount(popup); ++position) {
    const HMENU submenu = GetSubMenu(popup, position);
    // The submenu is recognised by the id of its first item, as its position differs or it is
    // missing from some popups.
    if (submenu && GetMenuItemID(submenu, 0) == kFirstPathId) return submenu;
  }
  return nullptr;
}

void FillPathSubmenu(HMENU submenu, const std::vector<std::string>& paths) {
  while (GetMenuItemCount(submenu) > 0) DeleteMenu(submenu, 0, MF_BYPOSITION);
  const MenuWriter items(submenu, kMenuTextContext);
  for (int i = 0; i < std::ssize(paths); ++i) items.ItemAsIs(paths[i].c_str(), kFirstPathId + i);
  // The placeholder takes the first path's id, so that FindPathSubmenu finds the submenu again the
  // next time.
  if (paths.empty()) items.Item("(no path)", kFirstPathId, MF_GRAYED | MF_DISABLED);
}

void PreparePopup(HMENU popup, const MenuTarget& target) {
  if (const HMENU paths = FindPathSubmenu(popup)) FillPathSubmenu(paths, target.rootPaths);
  // The popups are used again for other items, so a command is set both ways and not just greyed.
  const auto enable = [popup](Command command, bool enabled) {
    EnableMenuItem(popup, Id(command), enabled ? MF_ENABLED : MF_GRAYED);
  };
  enable(Command::TreeRemove, target.entry && !target.entry->IsPermanent());
  enable(Command::TreeRename, target.entry != nullptr);
  enable(Command::CreateDatabaseFromFolder, !gExplorerView.IsDatabase());
  enable(Command::AddShortcut, !gExplorerView.IsDatabase());
}

void Rename(const MenuTarget& target) {
  // With its terminator, the longest title just fills the 1024 bytes that FolderTree_Label reads
  // into.
  constexpr size_t kMaxTitleBytes = 1023;
  if (!target.IsShortcutStillSelected()) return;
  ShortcutEntry& entry = *target.entry;
  const std::optional<std::string> title =
      PromptForName(gMainWindow, target.listPath ? "Rename database" : "Rename shortcut",
                    entry.GetDisplayName(), kMaxTitleBytes);
  // The prompt may have outlasted the entry, so this check must come before `entry` is used again.
  if (!title || !target.IsShortcutStillSelected()) return;

  // The path box lists a database under its title.
  const std::string location = entry.Location();
  // The path is forgotten under the old title and added again under the new one, so SetTitle has
  // to stand between the two calls.
  Explorer_ForgetPath(location);
  entry.SetTitle(*title);
  Explorer_AddPathToHistory(location);
  FolderTree_SetLabel(target.tree, target.item, entry.GetDisplayName());
  Shortcuts_Save();
}

void DeleteDatabase(const MenuTarget& target) {
  const int answer = YVK_MessageBoxUTF8(
      gMainWindow, YVK_LocalizeText("Delete database? This action cannot be undone."),
      YVK_LocalizeText("Confirm Delete"), MB_OKCANCEL);
  // Shortcuts_RemoveSelected takes whatever is selected, so a moved selection would cost another
  // shortcut its place.
  if (answer != IDOK || !target.IsShortcutStillSelected()) return;

  const std::string& listPath = *target.listPath;
  // A scan that is still filling this list has to end before its file is deleted.
  ScanJob::EndIfFilling(listPath);
  YVK_DeleteFileUTF8(listPath.c_str());
  // A file that stayed would come back at the next start, without its title.
  if (YVK_StatUTF8(listPath.c_str())) return;
  Explorer_ForgetPath(listPath);
  Shortcuts_RemoveSelected();
}

void Remove(const MenuTarget& target) {
  if (target.listPath) return DeleteDatabase(target);
  if (target.IsShortcutStillSelected()) Shortcuts_RemoveSelected();
}

void CarryOut(int id, const MenuTarget& target) {
  if (const int index = id - kFirstPathId; index >= 0 && index < std::ssize(target.rootPaths)) {
    return Explorer_RemovePathFromDatabase(*target.listPath, target.rootPaths[index]);
  }
  switch (const auto command = static_cast<Command>(id)) {
    case Command::TreeAddPath:
      if (target.listPath) Explorer_AddPathToDatabase(*target.listPath);
      return;
    case Command::TreeRename:
      return Rename(target);
    case Command::TreeRemove:
      return Remove(target);
    default:
      return Explorer_Run(command);
  }
}

}  // namespace

void FolderTree_ShowMenu(HWND tree, POINT screenPoint) {
  // An open that still waits for its timer is done now, before the selection moves on.
  if (gTreeOpenPending) FolderTree_OpenSelected(tree);
  // A point beside the items leaves the selection alone, and the menu is then for the item
  // selected before.
  if (const HTREEITEM hit = FolderTree_ItemAt(tree, screenPoint)) TreeView_SelectItem(tree, hit);

  const MenuTarget target(tree);
  const HMENU popup = GetSubMenu(gTreeMenu, Id(PopupFor(target)));
  PreparePopup(popup, target);
  // TPM_RETURNCMD makes the call return the picked id, or 0 when the menu is dismissed, instead of
  // sending a command message.
  const int id = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                screenPoint.x, screenPoint.y, 0, gMainWindow, nullptr);
  if (id <= 0) return;
  // Commands such as "Create subfolder" act on the view, which a quick pick may have outrun.
  if (gTreeOpenPending) FolderTree_OpenSelected(tree);
  CarryOut(id, target);
}
