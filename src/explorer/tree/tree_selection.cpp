// The tree's selection follows the view, and the view follows the tree's selection.
#include <chrono>

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/tree/tree_items.h"
#include "explorer/view/navigation.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/scope_guard.h"
#include "library/database.h"
#include "library/library_options.h"
#include "library/list_path.h"

// A count and not a flag, because holders nest: FolderTree_BuildRoots calls FolderTree_RefreshAll,
// which raises it again.
int gTreeSelectGuard = 0;
// True from FolderTree_ScheduleOpen until FolderTree_OpenSelected is through. The context menu
// reads it to open the item without waiting for the timer.
bool gTreeOpenPending = false;

namespace {

constexpr std::chrono::milliseconds kOpenDelay{200};

// Whether the location is the folder or lies below it.
bool Holds(std::string_view folder, std::string_view location) {
  // The backslash test keeps C:\Mu from holding C:\Music, where the character at index 5 is an
  // "s". The index is in range, as the location is longer than the folder here.
  return StartsWithNoCase(location, folder) &&
         (location.size() == folder.size() || location[folder.size()] == '\\');
}

// The shortcut that comes closest. Among equals, `preferred` or else the first.
const ShortcutEntry* BestShortcut(std::string_view location, const ShortcutEntry* preferred) {
  const ShortcutEntry* best = nullptr;
  size_t bestLength = 0;
  for (const auto& entry : gShortcuts) {
    const std::string folder = entry->Location();
    if (!Holds(folder, location)) continue;
    // For D:\Sounds\Drums\Kick, a shortcut to D:\Sounds\Drums beats one to D:\Sounds, whatever
    // their order.
    if (folder.size() > bestLength || (folder.size() == bestLength && entry.get() == preferred)) {
      best = entry.get();
      bestLength = folder.size();
    }
  }
  return best;
}

// Null when the item is the location itself, or shows no child on the way there.
HTREEITEM ChildTowards(HWND tree, HTREEITEM item, std::string_view location) {
  const std::string folder = FolderTree_GetItemPath(tree, item).value_or("");
  // The item already holds the location, so a path that is no shorter is the location itself.
  if (folder.size() >= location.size() || !FolderTree_CanExpand(tree, item)) return nullptr;
  // Without this option a collapsed item has no children to search, and the selection stops at it.
  // The children must be there before TreeView_Expand, which does nothing for an item without any.
  if (gDisplayFlags.Has(Display::AutoExpandShortcuts) && !FolderTree_IsExpanded(tree, item)) {
    FolderTree_PopulateChildren(tree, item);
    TreeView_Expand(tree, item, TVE_EXPAND);
  }
  for (const HTREEITEM child : FolderTree_Children(tree, item)) {
    if (Holds(JoinPath(folder, FolderTree_Label(tree, child)), location)) return child;
  }
  return nullptr;
}

bool IsInPathBox(std::string_view location) {
  const std::string shown = MediaDB_PathComboToListFile();
  return EqualsNoCase(shown, location) || MediaDB_IsSameList(shown, location);
}

}  // namespace

void FolderTree_SelectPath(HWND tree, std::string_view location) {
  if (location.empty()) return;
  const ShortcutEntry* selected = FolderTree_ShortcutOf(tree, TreeView_GetSelection(tree));
  HTREEITEM item = FolderTree_FindRootByParam(tree, BestShortcut(location, selected));
  if (!item) return;

  // Expanding and selecting below must not make the view follow the tree, as the tree is following
  // the view here.
  const ScopedCount quiet(gTreeSelectGuard);
  while (const HTREEITEM child = ChildTowards(tree, item, location)) item = child;
  TreeView_SelectItem(tree, item);
}

void FolderTree_ScheduleOpen() {
  gTreeOpenPending = true;
  StartTimer(Timer::OpenTreeItem, kOpenDelay);
}

void FolderTree_OpenSelected(HWND tree) {
  // The context menu also calls this before the time is up, and the timer must not fire
  // afterwards.
  StopTimer(Timer::OpenTreeItem);
  const ScopedCount quiet(gTreeSelectGuard);
  const std::optional<std::string> path = FolderTree_GetItemPath(tree, TreeView_GetSelection(tree));
  if (path && !IsInPathBox(*path)) Explorer_GoToPath(*path, {}, false);
  // Cleared last, and also when there was nothing to open.
  gTreeOpenPending = false;
}
