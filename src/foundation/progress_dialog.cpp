/*
 * Ties a dialog to a timer, the host's placement store and two text controls. ShowAfter starts the
 * timer; the tick then goes through ShowWhenDue, which makes the hidden window visible.
 */
#include "foundation/progress_dialog.h"

#include "foundation/localize.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "host_api/window_ids.h"

namespace ProgressDialog {

Milliseconds Now() {
  return Milliseconds(GetTickCount64());
}

void ShowAfter(HWND dialog, UINT_PTR timer, Milliseconds delay) {
  SetTimer(dialog, timer, static_cast<UINT>(delay.count()), nullptr);
}

bool ShowWhenDue(HWND dialog, UINT_PTR timer, WPARAM tickingTimer) {
  if (tickingTimer != timer) return false;
  // A Windows timer repeats until it is killed; this is what makes it one-shot.
  KillTimer(dialog, timer);
  ShowWindow(dialog, SW_SHOWNA);
  return true;
}

void KeepPlacement(HWND dialog, UINT message, const char* placementName) {
  // The host function is a pointer that may be null; the dialog then keeps its default place.
  if (autoRepositionWindowOnMessage) {
    autoRepositionWindowOnMessage(dialog, message, placementName, 0);
  }
}

void ShowStatus(HWND dialog, const char* text) {
  YVK_SetDlgItemTextUTF8(dialog, Id(ProgressControl::Status), text);
}

void ShowInitializing(HWND dialog) {
  ShowStatus(dialog, YVK_LocalizeText("Initializing..."));
}

void ShowPath(HWND dialog, const char* text) {
  YVK_SetDlgItemTextUTF8(dialog, Id(ProgressControl::Path), text);
}

}  // namespace ProgressDialog
