/*
 * Lays an edit control over a metadata cell of the file list and stores its text when the edit is
 * committed. BeginCellEdit opens the control and records the row, column, position and file path
 * in file-level variables; EndCellEdit commits if asked, then clears the window, the cell and the
 * position. In between, the two CellEdit functions compare that state with the list and drop the
 * edit unsaved when it no longer fits.
 */
#include "explorer/list/cell_editor.h"

#include <commctrl.h>

#include <chrono>
#include <string>
#include <utility>

#include "explorer/list/cell_value.h"
#include "explorer/list/list_control.h"
#include "explorer/tree/context_menu.h"
#include "explorer/view/explorer_view.h"
#include "foundation/module_window.h"
#include "foundation/utf8_windows.h"
#include "library/media_info.h"
#include "library/store_changes.h"

HWND gCellEditWindow = nullptr;
int gCellEditItem = -1;
int gCellEditColumn = -1;

namespace {

constexpr std::chrono::milliseconds kWatchdogPeriod{100};
// The editor's user data, by which code outside the module can tell it from other edit controls.
constexpr ULONG_PTR kEditorTag = 0xDEADF00B;

// Where the cell lay, and which file its row showed, when the edit began; -1 while none is open.
int gCellEditLeft = -1;
int gCellEditTop = -1;
std::string gCellEditPath;

RECT CellBounds(int row, int column) {
  RECT bounds{};
  ListView_GetSubItemRect(FileList_Window(), row, column, LVIR_BOUNDS, &bounds);
  return bounds;
}

HWND CreateEditor(const RECT& cell) {
  const HWND list = FileList_Window();
  // Created without WS_VISIBLE, since BeginCellEdit shows it only once its font and text are set.
  const HWND editor = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                                      WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL,
                                      cell.left + 1, cell.top + 1, cell.right - cell.left,
                                      cell.bottom - cell.top, list, nullptr, gModule, nullptr);
  if (!editor) return nullptr;
  SendMessageA(editor, WM_SETFONT, SendMessageA(list, WM_GETFONT, 0, 0), FALSE);
  SetWindowLongPtrA(editor, GWLP_USERDATA, static_cast<LONG_PTR>(kEditorTag));
  return editor;
}

bool RowStillShowsTheFile() {
  // The row number alone does not identify the file, as another one can come to stand in that row.
  return gExplorerView.GetItemPath(gCellEditItem).path == gCellEditPath;
}

bool HasUsersAttention() {
  const HWND capture = GetCapture();
  // A mouse capture by the editor itself, as while selecting text, or by its parent, the list,
  // does not end the edit.
  return Explorer_IsSameOrChild(GetFocus(), gCellEditWindow) &&
         (!capture || capture == gCellEditWindow || capture == GetParent(gCellEditWindow));
}

bool HasCellMoved() {
  const RECT cell = CellBounds(gCellEditItem, gCellEditColumn);
  return cell.left != gCellEditLeft || cell.top != gCellEditTop;
}

void Commit(ExplorerView& view) {
  const RefPtr entry(view.EntryAt(gCellEditItem));
  if (!entry || !RowStillShowsTheFile()) return;
  MediaInfo_ResolveEntry(view.Folder(), *entry);
  // Text equal to the stored value changes nothing, so nothing is saved for it.
  if (FileList_EditCellValue(view, *entry, gCellEditColumn, WindowText(gCellEditWindow))) {
    MediaDB_CacheAndSaveChanges(view, {{view.FullPathOf(*entry), entry}});
  }
  FileList_RedrawRow(gCellEditItem);
}

}  // namespace

void ExplorerView::BeginCellEdit(int row, int column) {
  // An edit that is still open is dropped, not committed.
  EndCellEdit(false);
  MediaListEntry* entry = EntryAt(row);
  if (!entry || !FileList_ShowsMetadata(column)) return;
  gCellEditWindow = CreateEditor(CellBounds(row, column));
  if (!gCellEditWindow) return;

  // Read again: the watchdog compares with where the cell lies once the editor is there.
  const RECT cell = CellBounds(row, column);
  gCellEditItem = row;
  gCellEditColumn = column;
  gCellEditLeft = cell.left;
  gCellEditTop = cell.top;
  gCellEditPath = GetItemPath(*entry);

  // Comes before the text is read, so that the editor starts from the resolved value.
  if (MediaInfo_ResolveEntry(Folder(), *entry)) FileList_RedrawRow(row);
  const std::string text(FileList_GetCellValue(*entry, column).value_or(CellValue{}).text);
  YVK_SetWindowTextUTF8(gCellEditWindow, text.c_str());
  SendMessageA(gCellEditWindow, EM_SETSEL, 0, -1);
  ShowWindow(gCellEditWindow, SW_SHOW);
  SetFocus(gCellEditWindow);
  // Started after the editor has the focus, because the watchdog drops an edit that lacks it.
  StartTimer(Timer::CellEditWatchdog, kWatchdogPeriod);
}

void ExplorerView::EndCellEdit(bool commit) {
  StopTimer(Timer::CellEditWatchdog);
  // Must precede the resets below, since it reads the row, the column and the editor's text.
  if (gCellEditWindow && commit) Commit(*this);
  gCellEditItem = -1;
  gCellEditColumn = -1;
  gCellEditLeft = -1;
  gCellEditTop = -1;
  // The variable is null before the window goes, so messages sent during DestroyWindow already
  // find no edit open.
  if (const HWND editor = std::exchange(gCellEditWindow, nullptr)) DestroyWindow(editor);
}

void CellEdit_OnWatchdog() {
  if (!gCellEditWindow || !HasUsersAttention() || HasCellMoved()) gExplorerView.EndCellEdit(false);
}

void CellEdit_OnListFilled() {
  if (gCellEditWindow && !RowStillShowsTheFile()) gExplorerView.EndCellEdit(false);
}
