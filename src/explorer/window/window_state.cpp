/*
 * Caches the docking wish in `gDocked` in front of its setting, and tells whether a window or the
 * focus belongs to the main window.
 */
#include "explorer/window/window_state.h"

#include "explorer/tree/context_menu.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"

namespace {

constexpr char kDockedKey[] = "docked";

}  // namespace

bool Explorer_WantsDock() {
  if (gDocked < 0) gDocked = Settings_ReadInt(kDockedKey, 1);
  return gDocked != 0;
}

void Explorer_SetWantsDock(bool docked) {
  gDocked = docked;
  Settings_WriteInt(kDockedKey, gDocked);
}

bool Explorer_Contains(HWND window) {
  return gMainWindow && Explorer_IsSameOrChild(window, gMainWindow);
}

// GetFocus reports only the focus of the calling thread's own windows.
bool Explorer_HasFocus() {
  return Explorer_Contains(GetFocus());
}
