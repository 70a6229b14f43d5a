/*
 * Ties each timer to the function it runs, by way of one table. Explorer_StartTimers starts the
 * rows that have a period; the others wait for a StartTimer call elsewhere, as the drop of a
 * shortcut makes for RefillTree. Explorer_OnTimer finds the row of a tick, stops the timer if it
 * is to run once, and calls the function.
 */
#include "explorer/window/timers.h"

#include <algorithm>
#include <optional>

#include "explorer/list/drag_drop.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/list_upkeep.h"
#include "explorer/window/pitch_rate_controls.h"
#include "explorer/window/preview_progress.h"
#include "explorer/window/splitters.h"
#include "explorer/window/volume_controls.h"
#include "explorer/window/window_settings.h"
#include "foundation/module_window.h"
#include "preview/engine/preview_stop.h"
#include "preview/peaks/selection_fields.h"

namespace {

using namespace std::chrono_literals;

// The host's channel mapper changes the mode in place and tells nobody.
void SaveChannelMapMode() {
  // Empty until the first tick, which only notes the mode. Later ticks save it when it differs
  // from the one noted last, so a change that is undone between two ticks writes nothing.
  static std::optional<int32_t> gChanMapSaved;
  if (gChanMapSaved && *gChanMapSaved != gChanMapMode) Explorer_SaveOption(kChanMapWord);
  gChanMapSaved = gChanMapMode;
}

void RefillTree() {
  // The drag is ended only after the roots are rebuilt, so the tree still counts as being dragged
  // in during the rebuild.
  FolderTree_BuildRoots();
  Explorer_ResetMouseDrag();
}

enum class Ticks { Once, Repeatedly };

struct TimerRow {
  Timer timer;
  Ticks ticks;
  void (*onTick)();
  // Set for the timers that start with the window.
  std::optional<std::chrono::milliseconds> period = std::nullopt;
};

// The lookup takes the first row that matches, so a second row for the same timer would never run.
constexpr TimerRow kTimers[] = {
    {Timer::PreviewEnd, Ticks::Repeatedly, Explorer_CheckPreviewEnd, 1000ms},
    {Timer::FocusFollowUp, Ticks::Repeatedly, Explorer_LoadVisibleRow, 100ms},
    {Timer::SaveChannelMapMode, Ticks::Repeatedly, SaveChannelMapMode, 500ms},
    {Timer::WatchListFile, Ticks::Repeatedly, Explorer_WatchListFile, 1000ms},
    {Timer::PreviewPosition, Ticks::Repeatedly, Explorer_FollowPreview},
    {Timer::FirstNavigation, Ticks::Repeatedly, Explorer_NavigateFirst},
    {Timer::OpenTreeItem, Ticks::Once,
     [] { FolderTree_OpenSelected(MainControl(Control::FolderTree)); }},
    {Timer::RefillTree, Ticks::Once, RefillTree},
    {Timer::PitchRateText, Ticks::Once, Explorer_ApplyPitchRateFields},
    {Timer::VolumeText, Ticks::Once, Explorer_ApplyVolumeField},
    {Timer::SearchRefill, Ticks::Once, [] { Explorer_RefreshView(LocationRead::NotAgain); }},
    {Timer::DragWatchdog, Ticks::Once, Explorer_ResetDragState},
    {Timer::PeaksRefresh, Ticks::Once, [] { Peaks_ApplySelectionFields(gMainWindow); }},
    {Timer::CrossfadeEnd, Ticks::Once, [] { Preview_ReleaseIdleRecord(); }},
};

}  // namespace

void Explorer_StartTimers() {
  for (const TimerRow& row : kTimers) {
    if (row.period) StartTimer(row.timer, *row.period);
  }
}

void Explorer_OnTimer(Timer timer) {
  const auto* row = std::ranges::find(kTimers, timer, &TimerRow::timer);
  // A timer without a row still has an effect: it resets the progress display if no source is
  // loaded.
  if (row == std::end(kTimers)) {
    Explorer_ResetProgressIfUnloaded();
    return;
  }
  // Stopped before the call, so a function that starts its own timer again leaves it running.
  if (row->ticks == Ticks::Once) StopTimer(timer);
  row->onTick();
}
