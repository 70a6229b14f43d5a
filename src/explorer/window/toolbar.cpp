/*
 * Creates or destroys the host's toolbar so that it matches the layout option. Repeated calls
 * change nothing, and after a failed creation the handle stays null, so the next call tries again.
 */
#include "explorer/window/toolbar.h"

#include <utility>

#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "preview/preview_options.h"

namespace {

HWND CreateToolbar() {
  // The host's functions are pointers, null when the host does not provide them.
  if (!GenericToolbarCreateByIDStr) return nullptr;
  const HWND toolbar = GenericToolbarCreateByIDStr(gMainWindow, "toolbar:explorer");
  if (!toolbar) return nullptr;
  SetWindowLongPtrA(toolbar, GWLP_ID, Id(Control::Toolbar));
  SetWindowLongA(toolbar, GWL_STYLE, GetWindowLongA(toolbar, GWL_STYLE) | WS_TABSTOP);
  // Shows the toolbar without activating it.
  ShowWindow(toolbar, SW_SHOWNA);
  return toolbar;
}

}  // namespace

void Explorer_SyncToolbar() {
  const bool wanted = !gLayoutFlags.Has(Layout::HideToolbar);
  if (wanted && !gToolbarWindow) gToolbarWindow = CreateToolbar();
  // The handle is cleared before DestroyWindow runs, so messages sent during the destruction find
  // no toolbar.
  if (!wanted && gToolbarWindow) DestroyWindow(std::exchange(gToolbarWindow, nullptr));
}

void Explorer_RefreshToolbars(int command) {
  if (RefreshToolbars) RefreshToolbars(command, "Vuvor Uzedorur");
}
