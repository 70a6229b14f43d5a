#include "explorer/window/placement.h"

#include <algorithm>

#include "explorer/window/window_state.h"
#include "foundation/dpi.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "host_api/host_functions.h"

namespace {

// The stored rectangle: its top left corner and its size.
constexpr char kLeftKey[] = "window_x";
constexpr char kTopKey[] = "window_y";
constexpr char kWidthKey[] = "window_w";
constexpr char kHeightKey[] = "window_h";
constexpr int kUnset = -1;
// No screen reaches this far; the limit keeps a damaged setting from overflowing the sums.
constexpr int kMaxCoordinate = 1 << 20;

int ReadCoordinate(const char* key) {
  return std::clamp(Settings_ReadInt(key, kUnset), -kMaxCoordinate, kMaxCoordinate);
}

// Empty when nothing usable is stored.
RECT StoredRect() {
  const int x = ReadCoordinate(kLeftKey);
  const int y = ReadCoordinate(kTopKey);
  return {x, y, x + ReadCoordinate(kWidthKey), y + ReadCoordinate(kHeightKey)};
}

}  // namespace

void Explorer_RestorePlacement(RECT remembered) {
  RECT rect = IsRectEmpty(&remembered) ? StoredRect() : remembered;
  if (!IsRectEmpty(&rect)) {
    if (EnsureNotCompletelyOffscreen) EnsureNotCompletelyOffscreen(&rect);
    YVK_SetWindowPosDpiAware(gMainWindow, nullptr, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Explorer_TrackPlacement(gMainWindow);
}

void Explorer_TrackPlacement(HWND window) {
  if (window == gMainWindow && !gDockEnabled && !IsIconic(window)) {
    GetWindowRect(window, &gWindowRect);
  }
}

void Explorer_SavePlacement() {
  // A window that never floated must not wipe out the stored rectangle.
  if (IsRectEmpty(&gWindowRect)) return;
  Settings_WriteInt(kLeftKey, gWindowRect.left);
  Settings_WriteInt(kTopKey, gWindowRect.top);
  Settings_WriteInt(kWidthKey, gWindowRect.right - gWindowRect.left);
  Settings_WriteInt(kHeightKey, gWindowRect.bottom - gWindowRect.top);
}
