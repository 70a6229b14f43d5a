// Questions about a keyboard message.
#pragma once

#include <windows.h>

#include "explorer/window/controls.h"

inline bool IsKeyPress(const MSG& message, WPARAM key) {
  return message.message == WM_KEYDOWN && message.wParam == key;
}

constexpr bool IsArrowKey(WPARAM key) {
  return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// In a character message the same codes are letters.
inline bool IsFunctionKey(const MSG& message) {
  return message.wParam >= VK_F1 && message.wParam <= VK_F24 && message.message != WM_CHAR &&
         message.message != WM_SYSCHAR;
}

inline bool IsControlOrAltHeld() {
  return IsKeyHeld(VK_CONTROL) || IsKeyHeld(VK_MENU);
}

// Backward with Shift.
inline int TabStep() {
  return IsKeyHeld(VK_SHIFT) ? -1 : 1;
}
