// What the host does for the module's floating windows: placing them, keeping them on top, and
// naming their controls for screen readers.
#include <windows.h>

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"
#include "host/configuration.h"
#include "host/frame/main_window.h"
#include "host/function_table.h"

namespace host {
namespace {

// The system menu keeps the four lowest bits of a command for itself.
constexpr UINT kStayOnTopCommand = 0x0100;
constexpr UINT kSystemCommandMask = 0xFFF0;

void BringOnScreen(RECT* rect) {
  if (MonitorFromRect(rect, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const auto shift = [](LONG low, LONG high, LONG workLow, LONG workHigh) {
    return std::max(workLow - low, std::min(0L, workHigh - high));
  };
  OffsetRect(rect, shift(rect->left, rect->right, work.left, work.right),
             shift(rect->top, rect->bottom, work.top, work.bottom));
}

void KeepPosition(HWND dialog, unsigned message, const char* name, int /*flags*/) {
  const std::string key = std::string("position_") + name;
  RECT rect;
  if (!GetWindowRect(dialog, &rect)) return;
  if (message == WM_DESTROY) WriteSetting(key, Format("%ld %ld", rect.left, rect.top));
  if (message != WM_INITDIALOG) return;

  const std::string stored = ReadSetting(key);
  std::string_view rest = stored;
  const auto x = TakeInt(rest);
  const auto y = TakeInt(rest);
  if (!x || !y) return;
  OffsetRect(&rect, *x - rect.left, *y - rect.top);
  BringOnScreen(&rect);
  SetWindowPos(dialog, nullptr, rect.left, rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK StayOnTopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR /*data*/) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, StayOnTopProcedure, id);
  if (message != WM_SYSCOMMAND || (wParam & kSystemCommandMask) != kStayOnTopCommand) {
    return DefSubclassProc(window, message, wParam, lParam);
  }
  const bool onTop = !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  CheckMenuItem(GetSystemMenu(window, FALSE), kStayOnTopCommand, onTop ? MF_CHECKED : MF_UNCHECKED);
  return 0;
}

void OfferStayOnTop(HWND window) {
  const HMENU systemMenu = GetSystemMenu(window, FALSE);
  if (!AppendMenuW(systemMenu, MF_STRING, kStayOnTopCommand, L"Stay on &top")) return;
  SetWindowSubclass(window, StayOnTopProcedure, 0, 0);
}

void ChooseFrame(HWND window, int choice) {
  if (!(choice < 0 ? ReadSetting("fullframes", 0) : choice)) return;
  SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
}

void NameControl(HWND control, const char* text, int /*flags*/) {
  ComPtr<IAccPropServices> services;
  CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                   services.PutVoid());
  if (!services) return;
  if (text) {
    services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                             Widen(text).c_str());
  } else {
    services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &PROPID_ACC_NAME, 1);
  }
}

}  // namespace

void AddWindowFunctions(FunctionTable& table) {
  table.GetMainHwnd = MainWindow;
  table.EnsureNotCompletelyOffscreen = BringOnScreen;
  table.autoRepositionWindowOnMessage = KeepPosition;
  table.AttachWindowTopmostButton = OfferStayOnTop;
  table.RemoveToolWindowFlagIfConfigured = ChooseFrame;
  table.SetWindowAccessibilityString = NameControl;
}

}  // namespace host
