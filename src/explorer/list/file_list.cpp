/*
 * Routes the dialog messages that concern the file list to the code for cells, clicks, drags,
 * menus and drops. `FileList_HandleMessage` offers each message to the theme first, then deals
 * with the list's own notifications, and lastly with a few window messages. Its return value
 * decides whether the dialog procedure still sees the message, while a notification's real result
 * goes through `Answer`.
 */
#include "explorer/list/file_list.h"

#include <commctrl.h>
#include <windowsx.h>

#include "explorer/list/cell_editor.h"
#include "explorer/list/drag_drop.h"
#include "explorer/list/header_menu.h"
#include "explorer/list/item_menu.h"
#include "explorer/list/list_control.h"
#include "explorer/list/list_display.h"
#include "explorer/list/list_input.h"
#include "explorer/list/list_setup.h"
#include "explorer/list/selection_tick.h"
#include "explorer/view/explorer_view.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "host_api/window_ids.h"

namespace {

// How a dialog procedure answers a notification.
bool Answer(HWND window, LRESULT result) {
  // A dialog procedure's return value only says whether the message was handled. The result for
  // the control has to be stored in the window, and counts only when true is returned.
  SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
  return true;
}

template <typename Notification>
Notification& As(NMHDR& header) {
  // Works because these structures start with an NMHDR; the caller must have checked the code
  // first, as nothing here does.
  return reinterpret_cast<Notification&>(header);
}

// Null for every other message.
NMHDR* ListNotification(UINT message, LPARAM lParam) {
  // `lParam` is known to point to an NMHDR only for WM_NOTIFY, so it must not be read as one for
  // other messages.
  auto* header = message == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam) : nullptr;
  return header && static_cast<Control>(header->idFrom) == Control::FileList ? header : nullptr;
}

bool OfferToTheme(ExplorerView& view, HWND window, UINT message, LPARAM lParam) {
  // The host function is a pointer that can be null; then nothing is themed.
  return ListView_HookThemeColorsMessage &&
         ListView_HookThemeColorsMessage(window, message, lParam, view.listColorHookState.data(),
                                         Id(Control::FileList), false, false);
}

// The theme has had its say; edited cells overrule it.
bool OnCustomDraw(const ExplorerView& view, HWND window, NMLVCUSTOMDRAW& draw, bool themed) {
  if (const auto result = FileList_CustomDraw(view, draw)) return Answer(window, *result);
  if (themed) return true;
  // Without this answer at the start of painting, the control would send no draw notifications for
  // the rows.
  return draw.nmcd.dwDrawStage == CDDS_PREPAINT && Answer(window, CDRF_NOTIFYITEMDRAW);
}

bool OnNotify(ExplorerView& view, HWND window, NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
      FileList_SupplyCell(view, As<NMLVDISPINFOA>(header));
      break;
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
      return Answer(window, FileList_FindTypedName(view, As<NMLVFINDITEMA>(header)));
    case NM_CLICK:
      FileList_OnRowClicked();
      break;
    case LVN_ITEMCHANGED:
      if (gListFillGuard == 0) FileList_OnRowChanged(As<NMLISTVIEW>(header).iItem);
      break;
    case NM_DBLCLK:
      FileList_OnDoubleClick(view, As<NMITEMACTIVATE>(header).iItem,
                             As<NMITEMACTIVATE>(header).iSubItem);
      break;
    case LVN_COLUMNCLICK:
      FileList_OnHeaderClick(view, As<NMLISTVIEW>(header).iSubItem);
      break;
    case LVN_BEGINDRAG:
      FileList_BeginDrag();
      break;
  }
  return false;
}

void OnTimer(Timer timer) {
  if (timer == Timer::SelectionTick) FileList_OnSelectionTick();
  if (timer == Timer::CellEditWatchdog) CellEdit_OnWatchdog();
}

bool OnContextMenu(ExplorerView& view, HWND clicked, POINT screenPoint) {
  const HWND list = FileList_Window();
  POINT point = screenPoint;
  // Converts a copy, since the header menu needs the point in screen coordinates.
  ScreenToClient(list, &point);
  if (ListView_HeaderHitTest && ListView_HeaderHitTest(list, &point)) {
    FileList_ShowHeaderMenu(view, screenPoint);
    return true;
  }
  return clicked == list && FileList_ShowItemMenu();
}

}  // namespace

INT_PTR FileList_HandleMessage(ExplorerView& view, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) {
  const bool themed = OfferToTheme(view, window, message, lParam);
  NMHDR* notification = ListNotification(message, lParam);
  // Custom draw is picked out before the `themed` test, so that `FileList_CustomDraw` still runs
  // after the theme has handled the message.
  if (notification && notification->code == NM_CUSTOMDRAW) {
    return OnCustomDraw(view, window, As<NMLVCUSTOMDRAW>(*notification), themed);
  }
  if (themed) return true;
  if (notification) return OnNotify(view, window, *notification);

  switch (message) {
    case WM_INITDIALOG:
      view.viewMode = kDetailsViewMode;
      FileList_PrepareControl(view);
      return false;
    case WM_TIMER:
      OnTimer(static_cast<Timer>(wParam));
      // Returning false leaves timers with other ids to the dialog procedure.
      return false;
    case WM_CONTEXTMENU:
      // The macros keep the sign: on a monitor to the left of the main one, x is negative.
      return OnContextMenu(view, reinterpret_cast<HWND>(wParam),
                           {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_DROPFILES:
      FileList_OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return true;
    case kMsgPasteFiles:
      FileList_OnPasteFiles(reinterpret_cast<HDROP>(wParam));
      return true;
    default:
      return false;
  }
}
