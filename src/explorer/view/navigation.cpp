#include "explorer/view/navigation.h"

#include <optional>
#include <vector>

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/location_paths.h"
#include "explorer/view/location_reader.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "library/current_search.h"
#include "library/library_needs.h"
#include "library/list_file.h"
#include "library/scan_job.h"

namespace {

// A database has one location, its list file's full path, however it was named.
std::string WithFullListPath(std::string_view location) {
  if (MediaDB_IsLastSearchPath(location)) return std::string(location);
  return MediaDB_ResolveListPath(location).value_or(std::string(location));
}

// The text under which the view shows the location; none when it cannot be entered.
std::optional<std::string> ResolveLocation(std::string_view text) {
  std::string location = WithFullListPath(text);
  if (MediaDB_IsLastSearchPath(location)) return location;
  if (MediaDB_IsListPath(location) && HostBool(file_exists(location.c_str()))) return location;

  std::string folder = Shortcuts_ResolveFolder(location);
  if (folder.empty() || EqualsNoCase(folder, Explorer_MyComputerName())) return location;
  return Explorer_CanListFolder(folder) ? std::optional(folder) : std::nullopt;
}

// Above a database lies its first scanned folder; above a search, the searched folder's parent.
std::optional<std::string> ParentOfDatabase(const std::string& listPath) {
  std::vector<std::string> roots;
  MediaDB_ReadListFile(listPath, nullptr, &roots);
  if (roots.empty()) return std::nullopt;
  return MediaDB_IsLastSearchPath(listPath) ? Explorer_GetParentPath(roots.front()) : roots.front();
}

void GoThroughHistory(const std::optional<std::string>& location) {
  if (location) Explorer_GoToPath(*location, {}, true);
  Explorer_UpdateNavButtons(gMainWindow);
}

}  // namespace

void ExplorerView::RememberSelection(std::string_view location) {
  if (!gMainWindow) return;
  if (SelectedNames* names = selectionMemories_.Find(location)) {
    *names = Explorer_CaptureListSelection();
  }
}

void ExplorerView::Enter(std::string_view location, LocationRead read) {
  path = location;
  Explorer_AddPathToHistory(path);
  // Whether or not it is read again, a location that is entered is filtered anew.
  Unfilter();
  Populate(read, selectionMemories_.Find(path));
}

void ExplorerView::SetPath(std::string_view location, LocationRead read) {
  ScanJob::CancelSearch();
  RememberSelection(path);
  if (const std::optional<std::string> resolved = ResolveLocation(location)) {
    Enter(*resolved, read);
  }
}

void ExplorerView::GoToParent() {
  RememberSelection(path);
  const std::optional<std::string> parent =
      Explorer_IsDriveRoot(path) ? Explorer_MyComputerName() : Explorer_GetParentPath(path);
  if (!parent) return;
  FolderTree_SelectPath(MainControl(Control::FolderTree), *parent);
  Enter(*parent, LocationRead::Always);
}

void Explorer_GoToPath(std::string_view location, std::string_view fileName, bool selectInTree,
                       LocationRead read) {
  // Both texts may belong to something that the move replaces, such as an entry.
  const std::string destination = WithFullListPath(location);
  const std::string name(fileName);

  const bool keepSearch = gSearchFlags.Has(Search::KeepWhenBrowsing);
  if (!keepSearch) Search_ClearFilter();
  if (selectInTree) FolderTree_SelectPath(MainControl(Control::FolderTree), destination);
  gExplorerView.SetPath(destination, read);
  if (keepSearch) Search_SetFilter(Explorer_SearchBoxText());
  if (!name.empty()) gExplorerView.SelectByName(name);
}

void Explorer_GoToParent() {
  const std::optional<std::string> listPath = MediaDB_ResolveListPath(gExplorerView.path);
  if (!listPath) return gExplorerView.GoToParent();
  if (const auto parent = ParentOfDatabase(*listPath)) Explorer_GoToPath(*parent, {}, true);
}

void Explorer_GoBack() {
  GoThroughHistory(gPathHistory.Back());
}

void Explorer_GoForward() {
  GoThroughHistory(gPathHistory.Forward());
}
