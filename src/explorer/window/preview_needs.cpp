/*
 * Implements what the preview code asks of its surroundings by forwarding each request to the file
 * list, the navigation or the progress display. The window handles passed along are ignored.
 */
#include "preview/preview_needs.h"

#include "explorer/list/item_menu.h"
#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/button_icons.h"
#include "explorer/window/preview_progress.h"

const MediaListEntry* Explorer_FocusedListEntry() {
  return gExplorerView.EntryAt(FileList_FocusedRow());
}

void Explorer_RevealFile(const std::string& folder, const std::string& fileName) {
  Explorer_GoToPath(folder, fileName, /*selectInTree=*/true);
}

void Explorer_ShowPlayPosition(HWND) {
  Explorer_FollowPreview();
}

void Explorer_ShowTransportState(HWND, bool playLit, bool pauseLit) {
  // Two arguments select the other overload, so this is no recursion.
  Explorer_ShowTransportState(playLit, pauseLit);
}

void Explorer_BuildPeaksMenu(HMENU menu, MediaFileKind kind, const std::string& path) {
  FileList_BuildContextMenu(menu, kind, ItemMenu::PeaksView, path);
}
