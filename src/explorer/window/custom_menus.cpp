/*
 * Readies a popup before it opens: the user's customisation goes in first, so that the states set
 * afterwards also reach the items it brought.
 */
#include "explorer/window/custom_menus.h"

#include "explorer/commands/command_state.h"
#include "explorer/window/window_state.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"

namespace {

HMENU LoadedMenu(Menu menu) {
  if (menu == Menu::Context) return gTreeMenu;
  if (menu == Menu::Toolbar) return gOptionsMenu;
  // While docked, the rows of the menu bar find no menu and are passed over.
  return gDockEnabled ? nullptr : GetMenu(gMainWindow);
}

void ApplyCustomization(HMENU popup) {
  if (!CustomizeMenuEx) return;
  for (const CustomMenuRow& row : gCustomMenus) {
    const HMENU menu = LoadedMenu(row.menu);
    if (menu && GetSubMenu(menu, row.submenu) == popup) {
      CustomizeMenuEx(row.name, popup, gMainWindow, 0);
    }
  }
}

}  // namespace

void Explorer_PreparePopup(HMENU popup) {
  if (!popup) return;
  ApplyCustomization(popup);
  Explorer_UpdateMenuStates(popup);
}
