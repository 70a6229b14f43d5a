#include "explorer/window/placement.h"

#include <algorithm>
#include <array>

#include "explorer/window/window_state.h"
#include "foundation/dpi.h"
#include "foundation/module_window.h"
#include "foundation/setting_stand_in.h"
#include "foundation/settings.h"
#include "foundation/settings_reading.h"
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

using Corners = std::array<LONG, 4>;

// Where Windows put a window that could not read its stored rectangle. It is remembered for the
// next windows of the module's lifetime, which do not read the stored one, as any other place.
SettingStandIn<Corners> gPlaceStandIn;

Corners CornersOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

int ReadCoordinate(const char* key) {
  return std::clamp(Settings_ReadInt(key, kUnset), -kMaxCoordinate, kMaxCoordinate);
}

// Empty when nothing usable is stored.
RECT StoredRect() {
  const int x = ReadCoordinate(kLeftKey);
  const int y = ReadCoordinate(kTopKey);
  return {x, y, x + ReadCoordinate(kWidthKey), y + ReadCoordinate(kHeightKey)};
}

// The same, for a new window. While the stored rectangle cannot be read, the window stays where
// Windows put it.
RECT ReadStoredRect() {
  const SettingsReading reading;
  RECT placed{};
  GetWindowRect(gMainWindow, &placed);
  gPlaceStandIn.Note(reading.Readable(), CornersOf(placed));
  return StoredRect();
}

}  // namespace

void Explorer_RestorePlacement(RECT remembered) {
  RECT rect = IsRectEmpty(&remembered) ? ReadStoredRect() : remembered;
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
  if (IsRectEmpty(&gWindowRect) || !gPlaceStandIn.Allows(CornersOf(gWindowRect))) return;
  Settings_WriteInt(kLeftKey, gWindowRect.left);
  Settings_WriteInt(kTopKey, gWindowRect.top);
  Settings_WriteInt(kWidthKey, gWindowRect.right - gWindowRect.left);
  Settings_WriteInt(kHeightKey, gWindowRect.bottom - gWindowRect.top);
}
