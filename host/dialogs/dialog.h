// The base of the host's dialogs, and the list that several of them show.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

namespace host {

class DialogWindow {
 public:
  virtual ~DialogWindow() = default;

  // True when the dialog ended with OK.
  bool RunModal(int resourceId, HWND owner);
  // The object must outlive the window.
  void Open(int resourceId, HWND owner);

 protected:
  virtual void OnInit() = 0;
  // By default, OK and Cancel end a modal dialog.
  virtual void OnCommand(int id, int notification);
  virtual void OnNotify(const NMHDR& /*header*/) {}
  virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}

  HWND Item(int id) const { return GetDlgItem(window_, id); }
  void AddChoice(int comboId, std::string_view text) const;
  int Choice(int comboId) const;
  void Choose(int comboId, int index) const;

  HWND window_ = nullptr;  // Null again once the window is gone.

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// A list view in report mode.
struct ReportList {
  HWND window = nullptr;

  void SetStyle(DWORD extendedStyle) const;
  // `width` is for 96 dots per inch.
  void AddColumn(std::string_view title, int width, int format = LVCFMT_LEFT) const;
  void Clear() const;
  int AddRow(std::string_view text, LPARAM value = 0) const;
  void SetCell(int row, int column, std::string_view text) const;
  int RowCount() const;
  LPARAM ValueOf(int row) const;
  // -1 for none.
  int SelectedRow() const;
};

}  // namespace host
