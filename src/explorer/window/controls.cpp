/*
 * Lets callers name a Control and leave window handles, UTF-8 text and coordinates to these
 * helpers.
 */
#include "explorer/window/controls.h"

#include "foundation/layout_resizer.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"

std::string ControlText(Control control) {
  return WindowText(MainControl(control));
}

void SetControlText(Control control, const std::string& text) {
  YVK_SetDlgItemTextUTF8(gMainWindow, Id(control), text.c_str());
}

RECT ControlRect(Control control) {
  return WindowRectIn(gMainWindow, MainControl(control));
}

RECT ClientRectOf(HWND window) {
  // Stays all zero if the call below fails.
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

WindowScale MainWindowScale() {
  const int factor = GetWindowDPIScalingForDialog(gMainWindow);
  // A factor of 0 or less falls back to the unit scale.
  return {factor > 0 ? factor : kUnitScale};
}
