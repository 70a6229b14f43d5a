/*
 * Handles the combo boxes of the browser window and the commands for shortcuts, sorting and column
 * presets. Most handlers change the location, the search filter or the view mode and then leave
 * the redrawing to the view or search code. Shortcuts are opened by selecting their root in the
 * folder tree, which then schedules the opening. Numbered commands become an index through the
 * IndexOf of their range, and that index is checked against what exists before it is used.
 */
#include "explorer/commands/browser_commands.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "explorer/list/columns.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/controls.h"
#include "explorer/window/window_settings.h"
#include "foundation/scope_guard.h"
#include "foundation/settings.h"
#include "library/current_search.h"
#include "library/database.h"
#include "library/library_needs.h"
#include "library/list_file.h"

namespace {

void EndSearch() {
  Search_DeleteFilter();
  // Cleared here and tested again at the end, so a refill is scheduled only if the navigation in
  // between has not set it again.
  gExplorerView.shownValid = false;
  if (MediaDB_IsLastSearchPath(gExplorerView.path)) {
    // Both counts are held just for the navigation and are released at the end of this block.
    const ScopedCount comboGuard(gSearchComboGuard);
    const ScopedCount updateGuard(gSearchUpdateGuard);
    Explorer_GoToPath(MediaDB_PathComboToListFile(), {}, /*selectInTree=*/false);
  }
  if (!gExplorerView.shownValid) Search_ScheduleRefill();
}

void OpenShortcut(int index) {
  const HTREEITEM root =
      FolderTree_FindRootByParam(MainControl(Control::FolderTree), gShortcuts[index].get());
  if (!root) return;
  SendToControl(Control::FolderTree, TVM_SELECTITEM, TVGN_CARET, root);
  SendToControl(Control::FolderTree, TVM_ENSUREVISIBLE, 0, root);
  FolderTree_ScheduleOpen();
}

int ShortcutCount() {
  return static_cast<int>(gShortcuts.size());
}

}  // namespace

void Explorer_OnPathBox(const CommandCall& call) {
  if (call.notification == CBN_SELCHANGE && gPathComboGuard == 0) Explorer_GoToPathBoxLocation();
}

void Explorer_OnViewModeBox(const CommandCall& call) {
  if (call.notification != CBN_SELCHANGE) return;
  Settings_WriteInt(kViewModeKey,
                    static_cast<int>(SendToControl(Control::ViewModeBox, CB_GETCURSEL)));
  gExplorerView.SetViewMode();
  Explorer_RefreshView(LocationRead::NotAgain);
}

void Explorer_OnSearchBox(const CommandCall& call) {
  if (call.notification != CBN_EDITCHANGE && call.notification != CBN_SELCHANGE) return;
  const std::string text = Explorer_SearchBoxText();
  if (text.empty()) {
    // Clearing the box ends the search at once, even when OnlyOnEnter holds back the filter for
    // typed text.
    EndSearch();
  } else if (!gSearchOtherFlags.Has(SearchOther::OnlyOnEnter)) {
    Search_SetFilter(text);
  }
}

void Explorer_GoToPathBoxLocation() {
  const std::string location = MediaDB_PathComboToListFile();
  if (!location.empty()) Explorer_GoToPath(location, {}, /*selectInTree=*/true);
}

void Explorer_Reload() {
  MediaDB_DropLastSearch();
  // True means that the search has taken over the reload; otherwise the filter goes and the plain
  // location is read again.
  if (Search_ApplyComboText(LocationRead::Always)) return;
  Search_DeleteFilter();
  Explorer_RefreshView(LocationRead::Always);
}

void Explorer_AddLocationAsShortcut() {
  if (!gExplorerView.IsDatabase()) Shortcuts_Add(std::string(gExplorerView.path));
}

void Explorer_GoToShortcut(Command command) {
  if (gShortcuts.empty()) return;
  // With three shortcuts, index 7 becomes min(7, 2) = 2. The empty test above keeps the limit from
  // being -1.
  OpenShortcut(std::min(kGoToShortcutCommands.IndexOf(command).value(), ShortcutCount() - 1));
}

void Explorer_StepShortcut(int step) {
  const HWND tree = MainControl(Control::FolderTree);
  const HTREEITEM selected = TreeView_GetSelection(tree);
  if (!selected) return;
  const HTREEITEM root = FolderTree_RootOf(tree, selected);
  const std::optional<int> index = Shortcuts_IndexOf(FolderTree_ShortcutOf(tree, root));
  if (!index) return;

  const bool backToRoot = step < 0 && selected != root;
  // Adding the count keeps the remainder from going negative. With four shortcuts, a step of -1
  // from index 0 gives (0 - 1 + 4) % 4 = 3, and a step of 1 from index 3 gives 0.
  OpenShortcut(backToRoot ? *index : (*index + step + ShortcutCount()) % ShortcutCount());
}

void Explorer_RunSortCommand(Command command) {
  const int column = kSortCommands.IndexOf(command).value();
  if (column < FileList_ColumnCount()) Explorer_SortByColumn(column);
}

void Explorer_LoadColumnPreset(Command command) {
  const std::vector<ColumnPreset> presets = ExplorerView::LoadColumnPresets();
  const int index = kLoadPresetCommands.IndexOf(command).value();
  if (index < std::ssize(presets)) gExplorerView.ApplyColumnPreset(presets[index]);
}
