/*
 * Connects Windows dialogs to C++ objects and wraps the messages of a list view. The object's
 * address travels as the creation parameter to Procedure, which stores it in the window at
 * WM_INITDIALOG and from then on passes messages to the virtual handlers. A derived class fills
 * its controls in OnInit, when window_ is already set. Modal dialogs end through EndDialog in the
 * default OnCommand, while modeless ones have to override that and destroy their window.
 */
#include "host/dialogs/dialog.h"

#include "foundation/wide_text.h"
#include "host/theme/theme.h"

namespace host {

bool DialogWindow::RunModal(int resourceId, HWND owner) {
  // A docked owner is a child, and the whole frame around it has to wait.
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                         GetAncestor(owner, GA_ROOT), Procedure,
                         reinterpret_cast<LPARAM>(this)) == IDOK;
}

void DialogWindow::Open(int resourceId, HWND owner) {
  // WM_INITDIALOG is handled inside this call, so window_ is set and OnInit has run by the time it
  // returns.
  CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), owner, Procedure,
                     reinterpret_cast<LPARAM>(this));
  ShowWindow(window_, SW_SHOW);
}

void DialogWindow::OnCommand(int id, int /*notification*/) {
  if (id == IDOK || id == IDCANCEL) EndDialog(window_, id);
}

void DialogWindow::AddChoice(int comboId, std::string_view text) const {
  // The widened text is a temporary that lasts until the call returns, by which time the combo box
  // has its own copy.
  SendMessageW(Item(comboId), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

int DialogWindow::Choice(int comboId) const {
  // The result is -1 (CB_ERR) when nothing is selected.
  return static_cast<int>(SendMessageW(Item(comboId), CB_GETCURSEL, 0, 0));
}

void DialogWindow::Choose(int comboId, int index) const {
  // Selecting by message sends no CBN_SELCHANGE, so this does not call back into OnCommand.
  SendMessageW(Item(comboId), CB_SETCURSEL, index, 0);
}

INT_PTR DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, DWLP_USER));
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is stored yet.
  if (!self) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // This comes before OnInit, because Item looks up controls through window_.
      self->window_ = window;
      self->OnInit();
      return TRUE;
    case WM_COMMAND:
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM:
      self->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      self->OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return FALSE;
    // This is the last message a window gets. Clearing the handle lets the owner of a modeless
    // dialog see that it is gone and open it again.
    case WM_NCDESTROY:
      self->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void ReportList::SetStyle(DWORD extendedStyle) const {
  // A mask of 0 replaces all extended styles, so full row selection is added on each call.
  SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extendedStyle | LVS_EX_FULLROWSELECT);
}

void ReportList::AddColumn(std::string_view title, int width, int format) const {
  std::wstring text = Widen(title);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = format;
  column.cx = Scaled(width);
  column.pszText = text.data();
  const auto header = reinterpret_cast<HWND>(SendMessageW(window, LVM_GETHEADER, 0, 0));
  // The count of existing header items is the new column's index, which appends it at the right.
  SendMessageW(window, LVM_INSERTCOLUMNW, SendMessageW(header, HDM_GETITEMCOUNT, 0, 0),
               reinterpret_cast<LPARAM>(&column));
}

void ReportList::Clear() const {
  SendMessageW(window, LVM_DELETEALLITEMS, 0, 0);
}

int ReportList::AddRow(std::string_view text, LPARAM value) const {
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  // Inserting at the current count appends the row. The same index is then used for its text and
  // returned, which presumes a list that does not sort itself.
  item.iItem = RowCount();
  item.lParam = value;
  SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  SetCell(item.iItem, 0, text);
  return item.iItem;
}

void ReportList::SetCell(int row, int column, std::string_view text) const {
  std::wstring wide = Widen(text);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(window, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

int ReportList::RowCount() const {
  return static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
}

LPARAM ReportList::ValueOf(int row) const {
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(window, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

int ReportList::SelectedRow() const {
  // Starting at -1 includes the first row in the search.
  return static_cast<int>(SendMessageW(window, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

}  // namespace host
