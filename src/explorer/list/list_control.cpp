/*
 * Turns calls in rows and columns into list view messages. The window is looked up anew in every
 * function, so a control that was recreated is picked up at once. Column titles and alignment come
 * from the built-in table or the user columns, and SendColumn passes them on both for inserting
 * and for retitling.
 */
#include "explorer/list/list_control.h"

#include <commctrl.h>

#include <numeric>

#include "explorer/list/columns.h"
#include "explorer/view/entry_sort.h"
#include "explorer/window/controls.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"

namespace {

// A column without built-in information, such as a user column, is aligned left.
int ColumnFormat(int column) {
  const BuiltinColumnInfo* info = FileList_BuiltinColumn(column);
  if (!info || info->alignment == ColumnAlignment::Left) return LVCFMT_LEFT;
  return info->alignment == ColumnAlignment::Right ? LVCFMT_RIGHT : LVCFMT_CENTER;
}

std::string ColumnTitle(int column) {
  if (const BuiltinColumnInfo* info = FileList_BuiltinColumn(column)) {
    return YVK_LocalizeText(info->title, kColumnTextContext, TextKind::ShortName);
  }
  const UserColumn* userColumn = FileList_UserColumn(column);
  return userColumn ? userColumn->description : "";
}

// `mask` tells the control which members to read, so a retitling with LVCF_TEXT alone leaves width
// and alignment as they are, although `width` is 0. The title is a local copy because the record
// wants a writable pointer that lasts through the message.
void SendColumn(UINT message, int column, UINT mask, int width) {
  std::string title = ColumnTitle(column);
  LVCOLUMNA record{};
  record.mask = mask;
  record.fmt = ColumnFormat(column);
  record.cx = width;
  record.pszText = title.data();
  SendMessageA(FileList_Window(), message, column, reinterpret_cast<LPARAM>(&record));
}

}  // namespace

HWND FileList_Window() {
  return MainControl(Control::FileList);
}

bool FileList_IsRowSelected(int row) {
  return ListView_GetItemState(FileList_Window(), row, LVIS_SELECTED) != 0;
}

int FileList_FocusedRow() {
  const HWND list = FileList_Window();
  // A message to a null window gives 0, which would read as the first row, hence the explicit -1.
  return list ? ListView_GetNextItem(list, -1, LVNI_FOCUSED) : -1;
}

void FileList_SetRowState(int row, UINT state, UINT mask) {
  ListView_SetItemState(FileList_Window(), row, state, mask);
}

void FileList_EnsureVisible(int row) {
  ListView_EnsureVisible(FileList_Window(), row, FALSE);
}

void FileList_RedrawRow(int row) {
  ListView_RedrawItems(FileList_Window(), row, row);
}

void FileList_RedrawAll() {
  // The check matters: InvalidateRect with a null window repaints every window on the screen.
  if (const HWND list = FileList_Window()) InvalidateRect(list, nullptr, TRUE);
}

int FileList_ColumnWidth(int column) {
  return MainWindowScale().LengthOf(ListView_GetColumnWidth(FileList_Window(), column));
}

void FileList_SetColumnWidth(int column, int width) {
  ListView_SetColumnWidth(FileList_Window(), column, MainWindowScale().ToPixels(width));
}

std::vector<int> FileList_ColumnOrder() {
  std::vector<int> order(FileList_ColumnCount());
  // Starts from 0, 1, 2 and so on, so that without a control the result is still a valid order.
  std::iota(order.begin(), order.end(), 0);
  ListView_GetColumnOrderArray(FileList_Window(), order.size(), order.data());
  return order;
}

void FileList_SetColumnOrder(const std::vector<int>& order) {
  ListView_SetColumnOrderArray(FileList_Window(), order.size(), order.data());
  FileList_RedrawAll();
}

void FileList_InsertColumn(int column, int width) {
  SendColumn(LVM_INSERTCOLUMNA, column, LVCF_FMT | LVCF_WIDTH | LVCF_TEXT,
             MainWindowScale().ToPixels(width));
}

void FileList_UpdateColumnTitle(int column) {
  SendColumn(LVM_SETCOLUMNA, column, LVCF_TEXT, 0);
}

void FileList_ShowSortArrow() {
  const HWND list = FileList_Window();
  // The arrow is drawn by a host function that may be absent; the list then just shows no arrow.
  if (!list || !ListView_SetHeaderSortArrow) return;
  ListView_SetHeaderSortArrow(list, gSortColumn, gSortDescending ? -1 : 1);
}
