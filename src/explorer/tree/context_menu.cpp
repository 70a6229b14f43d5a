/*
 * Chooses the menu for a right click by the window that was clicked. The folder tree shows its own
 * menu; any other window gets a submenu of gTreeMenu, looked up in a table of controls, with the
 * general one as the fallback.
 */
#include "explorer/tree/context_menu.h"

#include <windowsx.h>

#include "explorer/tree/tree_menu.h"
#include "explorer/window/custom_menus.h"
#include "foundation/module_window.h"

namespace {

struct ControlPopup {
  Control control;
  ContextPopup popup;
};

constexpr ControlPopup kControlPopups[] = {
    {Control::SearchBox, ContextPopup::Search},
    {Control::PitchLabel, ContextPopup::PitchRate},
    {Control::PitchKnob, ContextPopup::PitchRate},
    {Control::PitchField, ContextPopup::PitchRate},
    {Control::RateLabel, ContextPopup::PitchRate},
    {Control::RateKnob, ContextPopup::PitchRate},
    {Control::RateField, ContextPopup::PitchRate},
    {Control::PositionText, ContextPopup::Position},
    {Control::SelectionStart, ContextPopup::Position},
    {Control::SelectionEnd, ContextPopup::Position},
};

ContextPopup PopupFor(HWND clicked) {
  for (const auto& [control, popup] : kControlPopups) {
    // The click may have landed on a window inside the control, so its children count too.
    if (Explorer_IsSameOrChild(clicked, MainControl(control))) return popup;
  }
  return ContextPopup::General;
}

}  // namespace

INT_PTR Explorer_OnContextMenu(HWND window, WPARAM clickedWindow, LPARAM screenPoint) {
  const auto clicked = reinterpret_cast<HWND>(clickedWindow);
  // Screen coordinates are signed: left of the primary monitor, x may be -10, which a plain LOWORD
  // would turn into 65526.
  const POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (clicked == MainControl(Control::FolderTree)) {
    FolderTree_ShowMenu(clicked, point);
  } else {
    // The popup's number is the position of its submenu in gTreeMenu.
    TrackPopupMenu(GetSubMenu(gTreeMenu, Id(PopupFor(clicked))), TPM_RIGHTBUTTON, point.x, point.y,
                   0, window, nullptr);
  }
  return TRUE;
}

bool Explorer_IsSameOrChild(HWND window, HWND parent) {
  return window && (window == parent || IsChild(parent, window));
}
