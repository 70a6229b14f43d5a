/*
 * Passes each message of the main window down a chain: the host's colour hook for the tree, the
 * file list, then Answer, whose default case hands the message to Observe. A non-zero result from
 * the hook or the list ends the chain early. Answer holds the cases whose result matters to
 * Windows, while those in Observe act and leave the rest to the dialog manager. WM_INITDIALOG is
 * handled ahead of the test against gMainWindow, which turns away everything else outside the
 * window's working life.
 */
#include "explorer/window/dialog_proc.h"

#include <commctrl.h>
#include <windowsx.h>

#include <array>

#include "explorer/commands/dispatch.h"
#include "explorer/explorer_needs.h"
#include "explorer/list/file_list.h"
#include "explorer/tree/context_menu.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/controls.h"
#include "explorer/window/custom_menus.h"
#include "explorer/window/layout.h"
#include "explorer/window/lifetime.h"
#include "explorer/window/placement.h"
#include "explorer/window/private_messages.h"
#include "explorer/window/splitters.h"
#include "explorer/window/timers.h"
#include "explorer/window/volume_controls.h"
#include "host_api/host_functions.h"

namespace {

// Belongs to the host's colour hook.
std::array<int, kColorHookStateSize> gTreeColorHookState{};

// The host's function may be absent, and then no message is taken. The state array is static
// because the hook is given the same one at each call.
bool TakenByTreeColorHook(HWND window, UINT message, LPARAM lParam) {
  return ListView_HookThemeColorsMessage &&
         ListView_HookThemeColorsMessage(window, message, lParam, gTreeColorHookState.data(),
                                         Id(Control::FolderTree), /*isTree=*/true,
                                         /*gridLines=*/false);
}

POINT PointOf(LPARAM lParam) {
  // These macros keep the sign, which matters while a drag with the mouse captured goes past the
  // left or top edge: -5 stays -5, where LOWORD would give 65531.
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The fields read here lie at the same place in the wide form of the notification.
void OnNotify(const NMHDR& header) {
  // Must come before the cast, as only the tree's notifications have the larger structure behind
  // the header.
  if (header.idFrom != static_cast<UINT_PTR>(Id(Control::FolderTree))) return;
  const auto& tree = reinterpret_cast<const NMTREEVIEWA&>(header);
  switch (header.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
      // While the guard is not 0, a change of selection opens nothing.
      if (gTreeSelectGuard == 0) FolderTree_ScheduleOpen();
      return;
    case NM_CLICK:
      // A click on the item already selected changes no selection, so it has to schedule the
      // opening itself.
      return FolderTree_ScheduleOpen();
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      // Returning early does not stop the branch from expanding, as Answer gives FALSE for every
      // notification.
      if (Explorer_IsDraggingShortcut() || !tree.itemNew.hItem) return;
      return FolderTree_OnExpanding(header.hwndFrom, tree.itemNew.hItem, tree.action);
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
      return Explorer_BeginShortcutDrag(FolderTree_ShortcutOf(header.hwndFrom, tree.itemNew.hItem));
  }
}

void OnSize(HWND window, WPARAM kind) {
  // A minimised window has no client area to lay out, and its place is not one to remember.
  if (kind == SIZE_MINIMIZED) return;
  Explorer_TrackPlacement(window);
  Explorer_Layout();
}

void OnPaint(HWND window) {
  if (TERVOX_DrawChildWindowBorders) TERVOX_DrawChildWindowBorders(window, nullptr, 0, GSC_mainwnd);
}

INT_PTR OnAppCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  // The host's translator takes a whole MSG, so one is rebuilt from the parts, with time and point
  // left at zero.
  MSG message{window, WM_APPCOMMAND, wParam, lParam, 0, {}};
  return kbd_translateAccelerator ? kbd_translateAccelerator(window, &message, Mex_ActionSection())
                                  : 0;
}

// The messages whose handling leaves the rest to the dialog manager.
void Observe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      return Explorer_OnTimer(static_cast<Timer>(wParam));
    case WM_COMMAND:
      return Explorer_OnCommand(window, wParam, lParam);
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DESTROY:
      return Explorer_OnDestroy(window);
    case WM_SIZE:
      return OnSize(window, wParam);
    case WM_MOVE:
      return Explorer_TrackPlacement(window);
    case WM_GETMINMAXINFO:
      // Only the smallest size is replaced; the other limits keep the values that Windows filled
      // in.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = Explorer_MinimumSize();
      return;
    case WM_PAINT:
      return OnPaint(window);
    case WM_INITMENUPOPUP:
      return Explorer_PreparePopup(reinterpret_cast<HMENU>(wParam));
    case WM_HSCROLL:
      // For a control, lParam is its window; for the window's own scroll bar it is 0, which
      // IsMainControl refuses.
      if (IsMainControl(lParam, Control::VolumeFader)) Explorer_OnVolumeFader();
      return;
    case WM_LBUTTONDOWN:
      return Explorer_OnLeftButtonDown(PointOf(lParam));
    case WM_LBUTTONDBLCLK:
      return Explorer_OnLeftDoubleClick(PointOf(lParam));
    case WM_MOUSEMOVE:
      return Explorer_OnMouseMove(PointOf(lParam));
    case WM_LBUTTONUP:
      return Explorer_OnLeftButtonUp(PointOf(lParam));
    case WM_CAPTURECHANGED:
      // Also arrives when the window releases the capture itself, so it can be part of an ordinary
      // end of a drag.
      return Explorer_OnCaptureLost();
    default:
      return Explorer_OnPrivateMessage(message, wParam, lParam);
  }
}

INT_PTR Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CONTEXTMENU:
      return Explorer_OnContextMenu(window, wParam, lParam);
    case WM_ERASEBKGND:
      // Tells the dialog manager that the background is dealt with, so it does not erase it.
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
      // For the colour messages the result is itself the brush, so the host's answer goes back
      // unchanged. Without the host's window function, 0 leaves the default colours.
      return GetMainHwnd ? SendMessageA(GetMainHwnd(), message, wParam, lParam) : 0;
    case WM_APPCOMMAND:
      return OnAppCommand(window, wParam, lParam);
    case WM_SETCURSOR:
      return Explorer_SetSplitterCursor();
    default:
      Observe(window, message, wParam, lParam);
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK Explorer_DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TakenByTreeColorHook(window, message, lParam)) return TRUE;
  if (message == WM_INITDIALOG) {
    Explorer_OnInitDialog(window);
    return FALSE;  // The focus is already set.
  }
  // Before it is set up and after it is taken down, the window is none of the module's business.
  if (window != gMainWindow) return FALSE;

  // The list sees a message before the handlers here; 0 means that it leaves the message to them,
  // and any other answer keeps it from them.
  const INT_PTR listAnswer = FileList_HandleMessage(gExplorerView, window, message, wParam, lParam);
  return listAnswer ? listAnswer : Answer(window, message, wParam, lParam);
}
