// Shorthands for talking to the controls of the main window.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>

#include "explorer/window/window_scale.h"
#include "foundation/module_window.h"

template <typename Argument = LPARAM>
LRESULT SendToControl(Control control, UINT message, WPARAM wParam = 0, Argument lParam = 0) {
  if constexpr (std::is_pointer_v<Argument>) {
    return SendMessageA(MainControl(control), message, wParam, reinterpret_cast<LPARAM>(lParam));
  } else {
    return SendMessageA(MainControl(control), message, wParam, lParam);
  }
}

// Whether a message's lParam is the window of that control.
inline bool IsMainControl(LPARAM window, Control control) {
  return window != 0 && window == reinterpret_cast<LPARAM>(MainControl(control));
}

std::string ControlText(Control control);
void SetControlText(Control control, const std::string& text);

// In the client coordinates of the main window.
RECT ControlRect(Control control);
RECT ClientRectOf(HWND window);

WindowScale MainWindowScale();

inline bool IsKeyHeld(int virtualKey) {
  return GetAsyncKeyState(virtualKey) < 0;
}
