/*
 * Answers the library's calls to the window from the one global gExplorer, whose state carries
 * over from call to call until a test sets it anew.
 */
#include "tests/library/fake_explorer.h"

#include "library/list_path.h"

int gTreeSelectGuard = 0;

ListedLocation& Explorer_ListedLocation() {
  return gExplorer.view;
}
void Explorer_RefreshView(LocationRead read) {
  // The comparison adds 1 for Always and 0 for any other read, which leaves no trace.
  gExplorer.reloads += read == LocationRead::Always;
}
void Explorer_ReloadAndSelect(std::span<const std::string> names) {
  // Shares its counter with forced refreshes; the names kept are the last call's alone.
  ++gExplorer.reloads;
  gExplorer.selectedNames.assign(names.begin(), names.end());
}
void Explorer_ShowLocation(std::string_view location, LocationRead) {
  gExplorer.view.path = location;
}
void Explorer_ShowLastSearch(LocationRead) {
  gExplorer.view.path = kLastSearchName;
  ++gExplorer.lastSearchShows;
}
std::string Explorer_PathBoxText() {
  return gExplorer.pathBox;
}
std::string Explorer_SearchBoxText() {
  return gExplorer.searchBox;
}
std::vector<ShortcutInfo> Explorer_ListShortcuts() {
  return gExplorer.shortcuts;
}
void Explorer_AddDatabaseShortcut(std::string_view target, std::string_view title) {
  // The title goes first here, the reverse of the parameters.
  gExplorer.shortcuts.push_back({std::string(title), std::string(target)});
}
std::optional<std::string> Explorer_TreePathUnderCursor() {
  return gExplorer.treePathUnderCursor;
}
void Explorer_StopPreviewOf(std::string_view path) {
  gExplorer.stoppedPreviews.emplace_back(path);
}
double Explorer_PreviewTempo() {
  return 0;
}
