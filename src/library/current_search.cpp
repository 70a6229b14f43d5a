/*
 * Holds the one active filter and sees to it that the right files are listed for it. A new filter
 * is stored first; then the folder is scanned into the last-search list, or that list is shown
 * again if the last scan still covers the folder, or the list stays as it is. Unless a scan job
 * was started, a timer then refills the list. Entering a location would end the search, so
 * ShowLocationKeepingSearch raises a guard under which Search_ClearFilter does nothing.
 */
#include "library/current_search.h"

#include <chrono>
#include <mutex>
#include <utility>

#include "foundation/module_window.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_windows.h"
#include "library/database.h"
#include "library/library_needs.h"
#include "library/library_options.h"
#include "library/list_file.h"
#include "library/scan_job.h"

std::unique_ptr<const SearchFilter> gSearchTokens;
int gSearchUpdateGuard = 0;
int gSearchComboGuard = 0;

namespace {

constexpr std::chrono::milliseconds kRefillDelay{250};

std::mutex gSearchLock;
ScanModes gLastSearchOptions;

void ReplaceFilter(std::unique_ptr<const SearchFilter> filter) {
  const std::lock_guard lock(gSearchLock);
  gSearchTokens = std::move(filter);
}

ScanModes WantedSearchMode() {
  ScanModes mode;
  mode.Set(ScanMode::Subfolders, gSearchFlags.Has(Search::Subfolders));
  mode.Set(ScanMode::ReadMetadata, gSearchFlags.Has(Search::ReadUncachedMetadata));
  mode.Set(ScanMode::AllKinds, gDisplayFlags.Has(Display::AllFiles));
  return mode;
}

// More metadata or more kinds of files than wanted do no harm; other folders do.
bool LastSearchCovers(std::string_view folder, ScanModes mode) {
  // After a scan with subfolders and metadata, a wish for subfolders alone is covered. A wish for
  // the folder alone is not, as the list would also show files from further below.
  return !gLastSearchStale && EqualsNoCase(folder, gLastSearchPaths) &&
         gLastSearchOptions.Has(mode) &&
         gLastSearchOptions.Has(ScanMode::Subfolders) == mode.Has(ScanMode::Subfolders);
}

// True when a job was started, which then refreshes the list by itself.
bool GatherFilesToSearch() {
  const ScanModes mode = WantedSearchMode();
  if (!gSearchTokens || !IsSearchMode(mode)) return false;
  const std::string location = MediaDB_PathComboToListFile();
  // A database already lists its files, so it is filtered as it stands and needs no scan.
  if (MediaDB_IsListPath(location)) return false;

  if (!LastSearchCovers(location, mode)) return Search_StartSearchAll(location, mode);
  Explorer_ShowLastSearch(LocationRead::WhenChanged);
  return false;
}

void EmptySearchBox() {
  const ScopedCount guard(gSearchComboGuard);
  const HWND box = MainControl(Control::SearchBox);
  if (!box) return;
  // The focus may lie in a child window of the box, such as the edit field of a combo box, hence
  // both tests.
  if (const HWND focus = GetFocus(); focus == box || IsChild(box, focus)) {
    SetFocus(MainControl(Control::FolderTree));
  }
  YVK_SetWindowTextUTF8(box, "");
}

// The guard keeps the navigation from ending the search.
void ShowLocationKeepingSearch(std::string_view location, LocationRead read) {
  const ScopedCount guard(gSearchUpdateGuard);
  Explorer_ShowLocation(location, read);
}

}  // namespace

void Search_SetFilter(std::string_view text) {
  if (!gMainWindow || text.empty()) return;
  ReplaceFilter(SearchFilter::Parse(text));
  const bool jobStarted = GatherFilesToSearch();
  // The location is asked for only after the gathering, which may have entered another one.
  Explorer_ListedLocation().shownValid = jobStarted;
  if (!jobStarted) Search_ScheduleRefill();
}

void Search_ScheduleRefill() {
  StartTimer(Timer::SearchRefill, kRefillDelay);
}

bool Search_StartSearchAll(std::string_view folder, ScanModes mode) {
  if (!MediaDB_Folder()) return false;
  const std::vector<std::string> rootPaths = {std::string(folder)};
  const std::string listPath = *MediaDB_ResolveListPath(kLastSearchName);

  // First, or its leftovers would replace the list that is begun here.
  ScanJob::CancelSearch();
  gLastSearchOptions = mode;
  gLastSearchStale = false;
  // The list gets its root but no entries before it is shown, so the view does not open on the
  // results of the previous search while the scan begins.
  MediaDB_WriteListFile(listPath, {}, rootPaths);

  ShowLocationKeepingSearch(kLastSearchName, LocationRead::Always);
  MediaDB_StartScanOfPath(listPath, rootPaths.front(), rootPaths, {}, mode);
  return true;
}

void Search_DeleteFilter() {
  ReplaceFilter(nullptr);
}

void Search_ClearFilter() {
  // Tested before anything is touched, so a guarded navigation leaves both the box's text and the
  // filter.
  if (gSearchUpdateGuard > 0) return;
  if (!gSearchOtherFlags.Has(SearchOther::OnlyOnEnter)) EmptySearchBox();
  Search_DeleteFilter();
}

bool Search_ApplyComboText(LocationRead read) {
  if (!gMainWindow) return false;
  const std::string text = Explorer_SearchBoxText();
  if (text.empty()) return false;
  {
    // Covers the navigation alone: the box's notifications are ignored during it, and are heeded
    // again by the time the filter is set.
    const ScopedCount guard(gSearchComboGuard);
    ShowLocationKeepingSearch(MediaDB_PathComboToListFile(), read);
  }
  Search_SetFilter(text);
  return true;
}
