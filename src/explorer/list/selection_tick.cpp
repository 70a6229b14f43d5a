/*
 * Waits for the selection to settle, then previews the first selected file. Clicks and changes
 * start one shared timer, and its tick stops it again, so a burst of events leads to a single
 * preview. The tick resolves the row to a path and goes by its kind: previewable files are
 * previewed as the options say, automation items are only displayed.
 */
#include "explorer/list/selection_tick.h"

#include <windows.h>

#include <chrono>
#include <string>

#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "library/marks.h"
#include "library/time_text.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/engine/preview_texts.h"
#include "preview/engine/tempo.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/selection_fields.h"
#include "preview/preview_options.h"

namespace {

constexpr std::chrono::milliseconds kAfterClick{50};
constexpr std::chrono::milliseconds kAfterChange{100};
// Long enough to tell a click from the start of a drag, which would stop the preview again.
constexpr std::chrono::milliseconds kWhileButtonHeld{200};

void PreviewAsWanted(int row, const std::string& path) {
  if (gLastPreviewPath == path) return;
  // KeepPlaying leaves the running preview alone, except when the selection was moved on by a
  // preview that ended.
  if (gAutoplayFlags.Field<OnSelect>() == OnSelect::KeepPlaying && !gAutoAdvancePending) return;

  const RefPtr entry(gExplorerView.EntryAt(row));
  const bool autoplay = gAutoplayFlags.Has(Autoplay::Play);
  // The preview is started even without autoplay, but then it does not play.
  Preview_Start(gMainWindow, 0.0, autoplay || gAutoAdvancePending, StartMode::Fresh, path.c_str());
  gAutoAdvancePending = false;

  // Advancing alone sets no mark; autoplay has to be on too. The mark is kept both by path and in
  // the entry, and the row is redrawn to show it.
  if (!autoplay || gAutoplayFlags.Has(Autoplay::NoAutoMark)) return;
  gTempMarks.Set(path, true);
  entry->tempMark = true;
  FileList_RedrawRow(row);
}

void ShowAutomationItem(const std::string& path) {
  Preview_StopAll(true);
  gFocusedEntryPath = path;
  gLastPreviewPath = path;
  // Reset first, so that the length is 0, not that of the previous item, when the host function is
  // absent.
  gAutoItemLength = 0.0;
  if (DrawPooledEnv) DrawPooledEnv(path.c_str(), 0, 0, 0, 0, nullptr, &gAutoItemLength);

  const std::string length = MediaInfo_FormatTime(Preview_AutomationItemSeconds(gAutoItemLength));
  YVK_SetWindowTextUTF8(MainControl(Control::PositionText), length.c_str());
  YVK_SetWindowTextUTF8(MainControl(Control::TempoText), "");
  Peaks_EmptySelectionFields(gMainWindow);
  // A text control takes a single ampersand as the mark of a shortcut key, so a name like "Drum &
  // Bass" needs escaping.
  YVK_SetWindowTextUTF8(MainControl(Control::InfoLine), EscapeAmpersands(FilePart(path)).c_str());
  Peaks_Invalidate(MainControl(Control::Peaks));
}

}  // namespace

void FileList_OnRowClicked() {
  StartTimer(Timer::SelectionTick, kAfterClick);
}

void FileList_OnRowChanged(int row) {
  if (row < 0 || !FileList_IsRowSelected(row)) return StopTimer(Timer::SelectionTick);
  // With the button down the tick waits 200 ms, otherwise 100. The NotOnDrag option makes the
  // longer wait needless.
  const bool mayDrag = !gAutostopFlags.Has(Autostop::NotOnDrag) && GetAsyncKeyState(VK_LBUTTON) < 0;
  StartTimer(Timer::SelectionTick, mayDrag ? kWhileButtonHeld : kAfterChange);
}

void FileList_OnSelectionTick() {
  StopTimer(Timer::SelectionTick);
  const std::optional<int> row = Explorer_FirstSelectedRow();
  if (!row) return;

  const ItemPath item = gExplorerView.GetItemPath(*row, ShellLinks::Resolve);
  // Cleared before the kind is looked at, so selecting a folder leaves no focused file.
  gFocusedEntryPath.Clear();
  if (Explorer_IsPreviewable(item.kind)) {
    gFocusedEntryPath = item.path;
    PreviewAsWanted(*row, item.path);
  } else if (item.kind == MediaFileKind::AutomationItem) {
    ShowAutomationItem(item.path);
  }
}
