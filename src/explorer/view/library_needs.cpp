// The view's side of library_needs.h, for what is not one of the view's own functions anyway.
#include "library/library_needs.h"

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "foundation/utf8.h"
#include "library/current_search.h"
#include "library/list_path.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/engine/tempo.h"

ListedLocation& Explorer_ListedLocation() {
  return gExplorerView;
}

void Explorer_ReloadAndSelect(std::span<const std::string> names) {
  // Goes straight to Populate instead of through ExplorerView::Enter, so the steps there that add
  // to the history and drop the filter are skipped. The given names stand in for the location's
  // remembered selection.
  const SelectedNames selection(std::vector<std::string_view>(names.begin(), names.end()));
  gExplorerView.Populate(LocationRead::Always, &selection);
}

void Explorer_ShowLocation(std::string_view location, LocationRead read) {
  // The empty name selects nothing after the move, and false leaves the folder tree's selection as
  // it is.
  Explorer_GoToPath(location, {}, false, read);
}

void Explorer_ShowLastSearch(LocationRead read) {
  gExplorerView.ShowInPlace(kLastSearchName, read);
}

std::string Explorer_PathBoxText() {
  return Explorer_GetComboText(gMainWindow, Id(Control::PathBox));
}

std::string Explorer_SearchBoxText() {
  const std::string text = Explorer_GetComboText(gMainWindow, Id(Control::SearchBox));
  // Explorer_GoToPath sets the filter from this same text when the search is kept while browsing,
  // so the limit holds there too.
  return std::string(CutUTF8(text, kMaxSearchBytes));
}

std::vector<ShortcutInfo> Explorer_ListShortcuts() {
  std::vector<ShortcutInfo> shortcuts;
  for (const auto& entry : gShortcuts)
    shortcuts.push_back({entry->title.Get(), entry->target.Get()});
  return shortcuts;
}

void Explorer_AddDatabaseShortcut(std::string_view target, std::string_view title) {
  Shortcuts_Add(target, title);
}

std::optional<std::string> Explorer_TreePathUnderCursor() {
  POINT cursor{};
  // The position is in screen coordinates and goes to FolderTree_ItemAt unconverted.
  GetCursorPos(&cursor);
  const HWND tree = MainControl(Control::FolderTree);
  return FolderTree_GetItemPath(tree, FolderTree_ItemAt(tree, cursor));
}

void Explorer_StopPreviewOf(std::string_view path) {
  // The paths are compared only while a preview has a source, so a path left from an earlier one
  // stops nothing.
  if (Preview_HasSource() && EqualsNoCase(gLastPreviewPath, path)) Preview_StopAll(true);
}

double Explorer_PreviewTempo() {
  return gPreviewTempo;
}
