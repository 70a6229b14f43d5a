/*
 * Closing, docking and collapsing a pane each change the window and store the state that goes with
 * it.
 */
#include "explorer/commands/window_commands.h"

#include "explorer/explorer_needs.h"
#include "explorer/window/custom_menus.h"
#include "explorer/window/layout.h"
#include "explorer/window/pane_sizes.h"
#include "explorer/window/window_settings.h"
#include "explorer/window/window_state.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_stop.h"

void Explorer_Close() {
  if (gDockEnabled) {
    DestroyWindow(gMainWindow);
  } else {
    ShowWindow(gMainWindow, SW_HIDE);
    // A hidden window lives on, so the preview has to be stopped explicitly here.
    Preview_StopAll(/*full=*/true);
    Preview_SetAudioNoTouch(false);
  }
  Settings_WriteInt(kVisibleKey, 0);
}

void Explorer_ToggleDocking() {
  // The wish is switched before the window goes, so that the one created next is built for the new
  // place.
  Explorer_SetWantsDock(!Explorer_WantsDock());
  DestroyWindow(gMainWindow);
  Mex_ToggleWindow(/*activate=*/true);
}

void Explorer_ToggleShortcutList() {
  // A reference, so the assignment below changes the size that is then saved and laid out.
  int32_t& size = Explorer_TreeSize();
  size = size == kCollapsedPaneSize ? kTemplatePaneSize : kCollapsedPaneSize;
  Explorer_SaveTreeSize();
  Explorer_RequestLayout();
}

void Explorer_ShowActionList() {
  if (ShowActionList) ShowActionList(Mex_ActionSection(), gMainWindow);
}

void Explorer_CustomizeMenus() {
  if (DoCustomizeMenuDialog) DoCustomizeMenuDialog(kMainMenuName);
}
