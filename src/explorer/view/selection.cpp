// Every question about a row and every change to one is a window message, so the work here follows
// the smaller side: the selected rows, or those left out.
#include "explorer/view/selection.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <ranges>
#include <span>

#include "explorer/list/list_control.h"
#include "explorer/list/selection_tick.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/random_numbers.h"
#include "foundation/ascii.h"
#include "foundation/scope_guard.h"

namespace {

constexpr int kAllRows[] = {-1};
constexpr int kFewRows = 100;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

int SelectedCount() {
  return static_cast<int>(ListView_GetSelectedCount(FileList_Window()));
}

int ControlRowCount() {
  return ListView_GetItemCount(FileList_Window());
}

std::vector<int> FollowSelectionChain(int selected) {
  // A lone selected row usually has the focus, which a control knows without searching.
  const int focused = FileList_FocusedRow();
  if (SelectedCount() == 1 && focused >= 0 && FileList_IsRowSelected(focused)) return {focused};

  const HWND list = FileList_Window();
  std::vector<int> rows;
  for (int row = -1; std::ssize(rows) < selected; rows.push_back(row)) {
    row = ListView_GetNextItem(list, row, LVNI_SELECTED);
    if (row < 0) break;
  }
  return rows;
}

// Asks only until it has met every row that is not selected.
std::vector<int> WalkMostlySelectedRows(int selected, int total) {
  std::vector<int> rows;
  rows.reserve(selected);
  for (int row = 0, unselected = total - selected; row < total; ++row) {
    if (unselected > 0 && !FileList_IsRowSelected(row)) {
      --unselected;
    } else {
      rows.push_back(row);
    }
  }
  return rows;
}

// Starts no tick. Many rows are painted once: a control that is redrawing works out where each
// changed row lies, also out of sight, which takes it many seconds in a large list.
void SetSelected(std::span<const int> rows, bool selected) {
  const ScopedCount quiet(gListFillGuard);
  const bool many = std::ssize(rows) > kFewRows || std::ranges::equal(rows, kAllRows);
  if (many) SendMessageA(FileList_Window(), WM_SETREDRAW, FALSE, 0);
  for (const int row : rows) FileList_SetRowState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
  if (!many) return;
  SendMessageA(FileList_Window(), WM_SETREDRAW, TRUE, 0);
  FileList_RedrawAll();
}

void ClearSelection() {
  // A control may visit every row to clear all of them, which a few single changes beat.
  const int selected = SelectedCount();
  if (selected > kFewRows) return SetSelected(kAllRows, false);
  SetSelected(FollowSelectionChain(selected), false);
}

void SelectAllExcept(const std::vector<int>& rows) {
  if (SelectedCount() < ControlRowCount()) SetSelected(kAllRows, true);
  SetSelected(rows, false);
}

// The row is selected last and unguarded: its notification is the one that starts the tick.
void SelectOnly(int row, UINT state) {
  ClearSelection();
  FileList_SetRowState(row, state, state);
  FileList_EnsureVisible(row);
}

}  // namespace

std::vector<int> Explorer_SelectedRows() {
  const int selected = SelectedCount();
  const int total = ControlRowCount();
  std::vector<int> rows = selected > total / 2 ? WalkMostlySelectedRows(selected, total)
                                               : FollowSelectionChain(selected);
  // A search may have emptied the view ahead of the control.
  rows.erase(std::ranges::lower_bound(rows, gExplorerView.RowCount()), rows.end());
  return rows;
}

std::optional<int> Explorer_FirstSelectedRow() {
  const std::vector<int> rows = FollowSelectionChain(std::min(SelectedCount(), 1));
  if (rows.empty() || !gExplorerView.EntryAt(rows.front())) return std::nullopt;
  return rows.front();
}

SelectedNames Explorer_CaptureListSelection() {
  std::vector<std::string_view> names;
  for (const int row : Explorer_SelectedRows()) names.push_back(gExplorerView.EntryAt(row)->path);
  return SelectedNames(names);
}

void Explorer_SelectRows(const std::vector<int>& rows) {
  const int total = ControlRowCount();
  if (std::ssize(rows) > total / 2) {
    std::vector<int> others;
    std::ranges::set_difference(std::views::iota(0, total), rows, std::back_inserter(others));
    return SelectAllExcept(others);
  }
  ClearSelection();
  SetSelected(rows, true);
}

void Explorer_SelectAllMediaFiles() {
  const std::vector<int>& others = gExplorerView.NonMediaRows();
  int last = gExplorerView.RowCount() - 1;
  while (std::ranges::binary_search(others, last)) --last;
  if (last < 0) return ClearSelection();

  SelectAllExcept(others);
  FileList_SetRowState(last, LVIS_FOCUSED, LVIS_FOCUSED);
  FileList_OnRowChanged(last);
}

std::optional<std::string> Explorer_SelectRandomEntry() {
  return gExplorerView.SelectRandomEntry();
}

void Explorer_MoveSelection(int delta) {
  const int last = ControlRowCount() - 1;
  if (last < 0) return;
  int target = delta < 0 ? last : 0;
  if (const std::vector<int> first = FollowSelectionChain(std::min(SelectedCount(), 1));
      !first.empty()) {
    // The control can still hold rows that the view has let go of: there is no file to move from.
    if (first.front() >= gExplorerView.RowCount()) return;
    const int moved = first.front() + delta;
    target = moved < 0 ? last : moved > last ? 0 : moved;
  }
  SelectOnly(target, kSelectedAndFocused);
  ListView_SetSelectionMark(FileList_Window(), target);
}

Selection ExplorerView::GetSelection(KindFilter kinds) const {
  Selection selection{.paths = {}, .entries = GetSelectedEntries(kinds)};
  selection.paths.reserve(selection.entries.size());
  for (const auto& entry : selection.entries) selection.paths.push_back(GetItemPath(*entry));
  return selection;
}

EntryList ExplorerView::GetSelectedEntries(KindFilter kinds) const {
  EntryList selected;
  for (const int row : Explorer_SelectedRows()) {
    if (kinds.Accepts(shownEntries[row]->kind)) selected.emplace_back(shownEntries[row]);
  }
  return selected;
}

void ExplorerView::SelectByName(std::string_view name) {
  const auto found = std::ranges::find_if(shownEntries, [name](const MediaListEntry* entry) {
    return EqualsNoCase(entry->path, name);
  });
  if (found == shownEntries.end()) return ClearSelection();
  SelectOnly(static_cast<int>(found - shownEntries.begin()), LVIS_SELECTED);
}

std::optional<std::string> ExplorerView::SelectRandomEntry() {
  const std::vector<int> rows =
      FindRows([](const MediaListEntry& entry) { return entry.kind == MediaFileKind::Media; });
  if (rows.empty()) return std::nullopt;
  const int row = rows[Explorer_RandomGenerator()() % rows.size()];
  SelectOnly(row, LVIS_SELECTED);
  return FullPathOf(*shownEntries[row]);
}
