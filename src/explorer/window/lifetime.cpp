#include "explorer/window/lifetime.h"

#include <commctrl.h>
#include <ole2.h>

#include "explorer/list/file_list.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/button_icons.h"
#include "explorer/window/channels_button.h"
#include "explorer/window/controls.h"
#include "explorer/window/layout.h"
#include "explorer/window/no_context_menu.h"
#include "explorer/window/pitch_rate_controls.h"
#include "explorer/window/placement.h"
#include "explorer/window/preview_progress.h"
#include "explorer/window/search_history.h"
#include "explorer/window/splitters.h"
#include "explorer/window/timers.h"
#include "explorer/window/toolbar.h"
#include "explorer/window/volume_controls.h"
#include "explorer/window/window_settings.h"
#include "explorer/window/window_state.h"
#include "foundation/localize.h"
#include "foundation/scope_guard.h"
#include "foundation/settings.h"
#include "foundation/utf8_controls.h"
#include "host_api/host_functions.h"
#include "library/current_search.h"
#include "library/file_moves.h"
#include "library/list_file.h"
#include "library/user_columns.h"
#include "preview/engine/markers.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/engine/preview_texts.h"
#include "preview/peaks/peaks_paint.h"

namespace {

using enum Control;

constexpr int kTreeIndent = 12;  // At 96 dots per inch.
constexpr int kFollowHostConfiguration = -1;

struct AccessibleName {
  Control control;
  const char* name;
};

constexpr AccessibleName kAccessibleNames[] = {
    {ViewModeBox, "View mode"},
    {FolderTree, "Paths and databases"},
    {FileList, "Files"},
    {PathBox, "Path"},
    {SearchBox, "Search filter"},
    {DetectedPitch, "Detected pitch"},
    {PitchField, "Pitch shift"},
    {RateField, "Rate adjustment"},
    {VolumeField, "Preview volume"},
};

void NameControls(HWND window, bool named) {
  for (const auto& [control, name] : kAccessibleNames) {
    SetWindowAccessibilityString(GetDlgItem(window, Id(control)),
                                 named ? YVK_LocalizeText(name, kAccessibleNameContext) : nullptr,
                                 0);
  }
}

void InitFrame() {
  gDockEnabled = Explorer_WantsDock();
  if (RemoveToolWindowFlagIfConfigured) {
    RemoveToolWindowFlagIfConfigured(gMainWindow, kFollowHostConfiguration);
  }
  if (AttachWindowTopmostButton) AttachWindowTopmostButton(gMainWindow);
}

void InitTextControls() {
  for (const Control box : {PathBox, SearchBox, ViewModeBox}) {
    YVK_SubclassComboUTF8(MainControl(box));
  }
  for (const Control field : {PathBox, SearchBox, PitchField, RateField}) {
    Explorer_DisableContextMenu(MainControl(field), true);
  }
}

void InitFolderTree() {
  SendToControl(FolderTree, CCM_SETUNICODEFORMAT, TRUE);
  YVK_SubclassTreeViewUTF8(MainControl(FolderTree));
  SendToControl(FolderTree, TVM_SETEXTENDEDSTYLE, TVS_EX_DOUBLEBUFFER, TVS_EX_DOUBLEBUFFER);
  Shortcuts_Load();
  // Before the first listing of a folder, which would take the records of a moved file for those
  // of a file that is gone.
  FileOps_FinishInterruptedMoves();
}

void InitFileList() {
  // A mode is its item's index, from kDetailsViewMode on.
  for (const char* mode : {"Details", "List"}) {
    SendToControl(ViewModeBox, CB_ADDSTRING, 0, YVK_LocalizeText(mode));
  }
  SendToControl(ViewModeBox, CB_SETCURSEL, Settings_ReadInt(kViewModeKey, kDetailsViewMode));
  FileList_HandleMessage(gExplorerView, gMainWindow, WM_INITDIALOG, 0, 0);
  gExplorerView.SetViewMode();
}

void InitPreviewControls() {
  gPreviewPlayState = PlayState::Stopped;
  gPreviewGainFactor = 1.0;
  Explorer_InitPitchRateControls();
  Explorer_InitVolumeControls();
  Preview_ClearInfoFields(gMainWindow);
  Explorer_UpdateChannelsButton();
  Explorer_InitButtons();
  Explorer_SyncPeaksScrollBars();
}

void InitSearch() {
  SearchHistory_Load();
  const ScopedCount guard(gSearchComboGuard);
  SetControlText(SearchBox, "");
  Search_DeleteFilter();
  gExplorerView.shownValid = false;
}

void SaveState() {
  gExplorerView.SaveColumns();
  SearchHistory_Save();
  Explorer_SavePlacement();
  Explorer_SaveSettingsAtClose();
}

void ReleaseData() {
  gShortcuts.clear();
  gUserColumns.clear();
  Peaks_ReleaseDrawingResources();
  gPreviewMarkers.clear();
  MediaDB_DropLastSearch();
}

void LeaveHost(HWND window) {
  if (SetVuvorUzedorurWnd) SetVuvorUzedorurWnd(nullptr);
  if (ShowActionList) ShowActionList(nullptr, window);
  DockWindowRemove(window);
}

}  // namespace

void Explorer_OnInitDialog(HWND window) {
  const ScopedCount guard(gTreeSelectGuard);
  // Taken first: every change to the new window's frame is recorded as its place.
  const RECT rememberedPlace = gWindowRect;
  gMainWindow = window;
  // Never undone: the thread and its apartment are the host's, and the window is made anew on
  // every show and dock change, while what the module made through COM on this thread may outlive
  // one window. On a thread where they have succeeded before, the calls only raise a count.
  CoInitialize(nullptr);
  OleInitialize(nullptr);

  Explorer_SquareButtons();
  InitFrame();
  Explorer_ResetMouseDrag();
  Explorer_LoadSettings();
  Explorer_StartTimers();
  InitTextControls();
  InitFolderTree();

  Explorer_InitLayout();
  if (!gDockEnabled) Explorer_RestorePlacement(rememberedPlace);
  SendToControl(FolderTree, TVM_SETINDENT, MainWindowScale().ToPixels(kTreeIndent));

  InitFileList();
  InitPreviewControls();
  Explorer_UpdateNavButtons(window);
  Explorer_SyncToolbar();
  InitSearch();
  NameControls(window, /*named=*/true);

  Explorer_RequestLayout();
  SetFocus(MainControl(FolderTree));
}

void Explorer_OnDestroy(HWND window) {
  // The tree's items point at shortcuts, and outlive them by a moment.
  const ScopedCount guard(gTreeSelectGuard);
  gExplorerView.EndCellEdit(/*commit=*/false);
  gMainLayout.Init(nullptr);
  Preview_StopAll(/*full=*/true);
  Preview_SetAudioNoTouch(false);

  SaveState();
  ReleaseData();
  LeaveHost(window);

  gDockEnabled = false;
  gMainWindow = nullptr;
  gToolbarWindow = nullptr;
  NameControls(window, /*named=*/false);
}
