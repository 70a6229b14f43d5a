/*
 * Routes the messages of the peaks window to the code for painting, mouse, zoom and menu. Cases
 * that return have consumed the message, while those that break go on to `DefWindowProcA`, whose
 * own handling is wanted there. A timer that mouse moves keep alive notices when the pointer has
 * gone. Changes reach the screen through invalidation: `Peaks_Refresh` also asks for a new
 * waveform, and `Peaks_Invalidate` alone reuses the last one.
 */
#include "preview/peaks/peaks_view.h"

#include <windowsx.h>

#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "preview/peaks/peaks_menu.h"
#include "preview/peaks/peaks_mouse.h"
#include "preview/peaks/peaks_paint.h"
#include "preview/peaks/peaks_zoom.h"
#include "preview/peaks/view_input.h"

namespace {

constexpr UINT_PTR kPointerLeaveTimer = 1;
constexpr UINT kPointerLeavePeriodMs = 100;

// Once the pointer is gone, the file's name replaces the hint that a drag may have left.
void CheckPointerLeft(HWND view) {
  // A captured pointer counts as present however far out it is, so the timer runs on until the
  // drag ends.
  if (GetCapture() == view || Peaks_Contains(view, Peaks_PointerPosition(view))) return;
  // Stopped so that the message goes out once per departure; the next mouse move starts the timer
  // again.
  KillTimer(view, kPointerLeaveTimer);
  SendMessageA(gMainWindow, kMsgPreviewSourceChanged, 0, 0);
}

}  // namespace

LRESULT CALLBACK Peaks_WndProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  // The signed macros matter: during a capture the pointer can be left of or above the view, which
  // gives negative coordinates. Only the mouse button and move cases use the point.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      // A new window has announced nothing, so the first note has to count as a change.
      gPeaksShownNote = kNoShownNote;
      Peaks_CreateScrollBars(view);
      [[fallthrough]];
    case WM_SIZE:
      Peaks_UpdateScroll(view);
      Peaks_Invalidate(view);
      break;
    case WM_DESTROY:
      // Undoes the `InitializeCoolSB` of `Peaks_CreateScrollBars`.
      UninitializeCoolSB(view);
      break;
    case WM_PAINT:
      Peaks_Paint(view);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case kMsgPeaksZoomBy:
    case kMsgPeaksZoomStep:
    case kMsgPeaksMoveStart:
    case kMsgPeaksMoveEnd:
    case kMsgPeaksSaveRange:
    case kMsgPeaksResetZoom:
      Peaks_OnZoomMessage(view, message, wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // Without a source the wheel is left to the default handling, which passes it to the parent.
      if (Peaks_OnWheel(view, message, wParam)) return 0;
      break;
    case WM_CONTEXTMENU:
      Peaks_ShowContextMenu();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      Peaks_OnButtonDown(view, point, message == WM_RBUTTONDOWN);
      break;
    case WM_LBUTTONDBLCLK:
      // It also counts as a press, so that the release seeks to the same point.
      if (Peaks_OnDoubleClick(view, point)) SendMessageA(view, WM_LBUTTONDOWN, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // Setting a running timer with the same id restarts it, so moves don't pile up timers.
      SetTimer(view, kPointerLeaveTimer, kPointerLeavePeriodMs, nullptr);
      Peaks_OnMouseMove(view, point);
      break;
    case WM_LBUTTONUP:
      Peaks_OnLeftButtonUp(view, point);
      break;
    case WM_RBUTTONUP:
      // The default handling would turn the release into `WM_CONTEXTMENU`, so a drag has to end
      // here.
      if (Peaks_OnRightButtonUp(view)) return 0;
      break;
    case WM_SETCURSOR:
      Peaks_UpdateCursor(view);
      // TRUE keeps the default handling from replacing the cursor just set.
      return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      Peaks_UpdateCursor(view);  // The modifier keys change it.
      break;
    case WM_TIMER:
      if (wParam == kPointerLeaveTimer) CheckPointerLeft(view);
      return 0;
  }
  return DefWindowProcA(view, message, wParam, lParam);
}

void Peaks_Invalidate(HWND view) {
  // No erasing, because each paint covers the whole client area.
  if (view) InvalidateRect(view, nullptr, FALSE);
}

void Peaks_Refresh(HWND view) {
  gPeaksDirty = true;
  Peaks_UpdateScroll(view);
  Peaks_Invalidate(view);
}
