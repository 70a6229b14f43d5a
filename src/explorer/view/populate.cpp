// From a location to the rows of the list: load, filter, sort, and put selection and scroll
// position back.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "explorer/list/cell_editor.h"
#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/list/volume_labels.h"
#include "explorer/view/entry_sort.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/location_reader.h"
#include "explorer/view/random_numbers.h"
#include "explorer/view/shown_entries.h"
#include "foundation/module_window.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_files.h"
#include "library/current_search.h"
#include "library/library_needs.h"
#include "library/list_file.h"
#include "library/scan_job.h"
#include "preview/engine/preview_state.h"

int gListFillGuard = 0;

namespace {

// -1 when the rows end above the list's lower edge.
int BottomVisibleRow(HWND list) {
  constexpr int kInsideFirstColumn = 30;
  RECT client{};
  GetClientRect(list, &client);
  LVHITTESTINFO hit{};
  hit.pt = {client.left + kInsideFirstColumn, client.bottom - 1};
  return ListView_HitTest(list, &hit);
}

// The first selected row in sight, or else the top row.
std::optional<ScrollAnchor> ChooseAnchor(const ExplorerView& view) {
  const HWND list = FileList_Window();
  const int top = ListView_GetTopIndex(list);
  if (view.RowCount() == 0 || ListView_GetItemCount(list) == 0 || top < 0) return std::nullopt;

  const bool hasSelection = ListView_GetSelectedCount(list) > 0;
  const int selected = hasSelection ? ListView_GetNextItem(list, top - 1, LVNI_SELECTED) : -1;
  const int bottom = BottomVisibleRow(list);
  const bool isInSight = selected >= 0 && (bottom < 0 || selected <= bottom);
  const int row = std::min(isInSight ? selected : top, view.RowCount() - 1);
  return ScrollAnchor{view.EntryAt(row)->path.Get(), !isInSight};
}

void SortRows(ExplorerView& view) {
  // Rows grouped by a mark that cannot be seen would look unsorted.
  if (gMainWindow && FileList_ColumnWidth(kFavoriteColumn) == 0) {
    gDisplayFlags.Clear(Display::FavoritesFirst);
  }
  if (gSortColumn <= kRandomOrder) {
    for (MediaListEntry* entry : view.shownEntries) {
      entry->randomKey = static_cast<int>(Explorer_RandomGenerator()());
    }
  }
  FileList_SortEntries(view.shownEntries,
                       {.column = gSortColumn,
                        .descending = gSortDescending,
                        .foldersFirst = !gDisplayFlags.Has(Display::FoldersAmongFiles),
                        .favoritesFirst = gDisplayFlags.Has(Display::FavoritesFirst),
                        .tempo = Explorer_PreviewTempo()});
}

// Gives the first selected row, which takes the focus.
std::optional<int> RestoreSelection(const ExplorerView& view, const SelectedNames* names) {
  std::vector<int> rows;
  if (names && !names->IsEmpty()) {
    rows = view.FindRows([names](const auto& entry) { return names->Contains(entry.path); });
  }
  Explorer_SelectRows(rows);
  gFocusedEntryPath.Clear();
  if (rows.empty()) return std::nullopt;

  const ItemPath first = view.GetItemPath(rows.front(), ShellLinks::Resolve);
  if (Explorer_IsPreviewable(first.kind)) gFocusedEntryPath = first.path;
  FileList_SetRowState(rows.front(), LVIS_FOCUSED, LVIS_FOCUSED);
  return rows.front();
}

// False when the anchor's entry is no longer shown.
bool ScrollToAnchor(const ExplorerView& view, const ScrollAnchor& anchor) {
  const std::vector<int> rows =
      view.FindRows([&anchor](const MediaListEntry& entry) { return entry.path == anchor.path; });
  if (rows.empty()) return false;
  // Scrolling up to a row leaves it at the top.
  if (anchor.atTop) FileList_EnsureVisible(view.RowCount() - 1);
  FileList_EnsureVisible(rows.back());
  return true;
}

void RefillKeepingSelection() {
  const SelectedNames selection = Explorer_CaptureListSelection();
  gExplorerView.Populate(LocationRead::NotAgain, &selection);
}

}  // namespace

std::optional<FileStamp> ExplorerView::StampOf(std::string_view location) {
  const FileStamp stamp = MediaDB_ListFileStamp(location).value_or(FileStamp{});
  if (!stamp.exists) return stamp;
  // The systems date a write by a clock that moves in steps of up to some milliseconds.
  constexpr uint64_t kFileClockStep = 100 * 10'000;  // 100 ms, in steps of 100 ns.
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  if (FileStatus::Ticks(now) < stamp.writeTime + kFileClockStep) return std::nullopt;
  return stamp;
}

bool ExplorerView::MustRead(LocationRead read) const {
  if (path != loadedPath_) return true;
  switch (read) {
    case LocationRead::Always:
      return true;
    case LocationRead::WhenChanged:
      return !HoldsLocationAsItStands();
    case LocationRead::NotAgain:
      return false;
  }
  return true;
}

// The last search's result lives in memory, where it is compared as it stands, entry by entry. A
// list file is known by its stamp, unless a scan is filling it.
bool ExplorerView::HoldsLocationAsItStands() const {
  if (path != loadedPath_) return false;
  if (MediaDB_IsLastSearchPath(loadedPath_)) {
    return ScanJob::ReadDatabase(loadedPath_).value_or(ListContent()).entries == entries;
  }
  return loadedStamp_ && !ScanJob::IsFilling(loadedPath_) && StampOf(loadedPath_) == loadedStamp_;
}

void ExplorerView::Unfilter() {
  shownEntries.clear();
  shownValid = false;
  SendMessageA(FileList_Window(), WM_HSCROLL, SB_LEFT, 0);
}

void ExplorerView::Load() {
  Unfilter();
  rootPaths.clear();
  bases.Clear();
  // Only the same database can share entries with what is there; else make room before reading.
  if (path != loadedPath_ || !IsDatabase()) entries.clear();
  loadedPath_ = path.View();
  // Taken first, so that a change during the read makes the next visit read again. A scan's or a
  // search's entries are not yet those of their list file.
  const bool fromFile =
      IsDatabase() && !ScanJob::IsFilling(path.View()) && !MediaDB_IsLastSearchPath(path.View());
  loadedStamp_ = fromFile ? StampOf(loadedPath_) : std::nullopt;

  if (IsDriveList()) {
    Explorer_ForgetVolumeLabels();
    entries = Explorer_ListDrives();
  } else if (IsDatabase()) {
    entries = Explorer_ListDatabase(path, rootPaths, entries);
  } else {
    entries = Explorer_ListFolder(path);
  }
  MediaDB_RememberListFileStamp(*this);
}

void ExplorerView::ArrangeRows() {
  const auto pathDisplay = gDisplayFlags.Field<PathDisplay>();
  const bool refilter = !shownValid;
  if (refilter) {
    Explorer_FilterEntries(*this, gSearchTokens.get());
  } else if (pathDisplay != pathDisplay_) {
    Explorer_SetDisplayOffsets(*this);
  }
  pathDisplay_ = pathDisplay;

  // A database has only media, and a pass over sorted entries is slow enough to be worth sparing.
  const auto isNotMedia = [](const auto& entry) { return entry.kind < MediaFileKind::Media; };
  if (refilter) nonMediaRows_ = FindRows(isNotMedia);
  SortRows(*this);
  if (!nonMediaRows_.empty()) nonMediaRows_ = FindRows(isNotMedia);
}

void ExplorerView::Populate(LocationRead read, const SelectedNames* selection,
                            const std::optional<ScrollAnchor>& anchor) {
  if (MustRead(read)) Load();
  ArrangeRows();
  CellEdit_OnListFilled();

  const ScopedCount filling(gListFillGuard);
  ListView_SetItemCountEx(FileList_Window(), RowCount(), LVSICF_NOSCROLL);
  FileList_RedrawAll();
  const std::optional<int> focused = RestoreSelection(*this, selection);
  if (!anchor || !ScrollToAnchor(*this, *anchor)) FileList_EnsureVisible(focused.value_or(0));
}

void ExplorerView::ShowInPlace(std::string_view location, LocationRead read) {
  path = location;
  if (MustRead(read)) Load();
}

void ExplorerView::Refresh(LocationRead read) {
  if (!gMainWindow) return;
  const SelectedNames selection = Explorer_CaptureListSelection();
  Populate(read, &selection, ChooseAnchor(*this));
}

void Explorer_RefreshView(LocationRead read) {
  gExplorerView.Refresh(read);
}

void Explorer_SortByColumn(int column) {
  gSortDescending = column == gSortColumn && !gSortDescending;
  gSortColumn = column;
  FileList_ShowSortArrow();
  RefillKeepingSelection();
}

void Explorer_RandomizeList() {
  const int column = std::exchange(gSortColumn, kRandomOrder);
  RefillKeepingSelection();
  gSortColumn = column;
}
