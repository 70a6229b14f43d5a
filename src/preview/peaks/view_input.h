// The size of the peaks view, and the pointer and keys as they are right now.
#pragma once

#include <windows.h>

#include "preview/peaks/peaks_drag.h"

inline SIZE Peaks_ClientSize(HWND view) {
  RECT client{};
  GetClientRect(view, &client);
  return {client.right, client.bottom};
}

// In the view's client coordinates.
inline POINT Peaks_PointerPosition(HWND view) {
  POINT pointer{};
  GetCursorPos(&pointer);
  ScreenToClient(view, &pointer);
  return pointer;
}

inline bool Peaks_Contains(HWND view, POINT point) {
  RECT client{};
  GetClientRect(view, &client);
  return PtInRect(&client, point);
}

inline ModifierKeys Peaks_HeldKeys() {
  const auto held = [](int key) { return GetAsyncKeyState(key) < 0; };
  return {.shift = held(VK_SHIFT), .control = held(VK_CONTROL), .alt = held(VK_MENU)};
}
