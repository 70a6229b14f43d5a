/*
 * Runs the commands that change an option and brings the window up to date with the result. The
 * option table supplies the stored word, the change to make and the follow-up, which ranges from
 * nothing to a full reload of the list or a restart of the preview. The change is applied and
 * saved before the follow-up runs, so the follow-up sees the new value.
 */
#include "explorer/commands/option_commands.h"

#include "explorer/commands/option_table.h"
#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/layout.h"
#include "explorer/window/pitch_rate_controls.h"
#include "explorer/window/preview_progress.h"
#include "explorer/window/toolbar.h"
#include "explorer/window/volume_controls.h"
#include "explorer/window/window_settings.h"
#include "foundation/module_window.h"
#include "library/current_search.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"

namespace {

// An option changes what is shown of the files, not the files. False when there is no search text.
bool SearchAgain() {
  return Search_ApplyComboText(LocationRead::WhenChanged);
}

// With a search text the location is entered again, which reads it as the option or the search
// asks, and the refill that follows reads nothing more.
void RefillList(LocationRead read) {
  // Without a search text `entered` is false, and the refresh below does the reading that `read`
  // asks for.
  const bool entered = read == LocationRead::Always ? Search_ApplyComboText(read) : SearchAgain();
  gExplorerView.shownValid = false;
  Explorer_RefreshView(entered ? LocationRead::NotAgain : read);
}

// Resets the remembered position, so that the next update does not take it for already drawn. With
// nothing playing, that update is made here.
void RedrawPosition() {
  gShownPlayPosition = kRedrawPosition;
  if (!Preview_IsPlaying()) Explorer_FollowPreview();
}

// Restarts from the beginning only if the option is on after the change. Turning it off leaves the
// preview running as it is.
void RestartOnBar() {
  if (gBeatSyncFlags.Has(BeatSync::StartOnBar) && Preview_IsPlaying()) {
    Preview_Start(gMainWindow, 0.0, /*play=*/true, StartMode::Fresh);
  }
}

void FollowUp(Then then, bool changed) {
  switch (then) {
    case Then::Nothing:
      return;
    case Then::ReloadList:
      return RefillList(LocationRead::Always);
    case Then::RefilterList:
      return RefillList(LocationRead::NotAgain);
    case Then::RedrawList:
      return FileList_RedrawAll();
    case Then::SearchAgain:
      SearchAgain();
      return;
    case Then::SearchIfLive:
      // When searches run only on Enter, the new option waits for the next search.
      if (!gSearchOtherFlags.Has(SearchOther::OnlyOnEnter)) SearchAgain();
      return;
    case Then::SyncToolbar:
      Explorer_SyncToolbar();
      return Explorer_RequestLayout();
    case Then::LayOut:
      return Explorer_RequestLayout();
    case Then::SyncPeaksScrollBars:
      return Explorer_SyncPeaksScrollBars();
    case Then::ShowPosition:
      return RedrawPosition();
    case Then::Renormalize:
      return Explorer_UpdateNormalization();
    case Then::JoinBar:
      // Choosing the setting that is already active must not interrupt the preview.
      if (changed) RestartOnBar();
      return;
    case Then::RestartPreview:
      return Preview_Restart(gMainWindow);
    case Then::MovePitchKnob:
      return Explorer_MovePitchKnob();
  }
}

}  // namespace

void Explorer_RunOption(Command command) {
  const std::optional<OptionCommand> option = Explorer_FindOption(command);
  if (!option) return;
  // Must be read before Apply, or the comparison below would find no change.
  const int32_t before = option->word.get();
  option->Apply();
  Explorer_SaveOption(option->word);
  FollowUp(option->then, /*changed=*/option->word.get() != before);
}

// Resets the flags and the tag mask but leaves the search text alone. Both are set before the one
// search, so the list is not filtered with a mix of old and new settings. This search also runs
// when searching is set to happen only on Enter.
void Explorer_RestoreSearchDefaults() {
  gSearchFlags = kDefaultSearchFlags;
  Explorer_SaveOption(kSearchWord);
  gSearchTagMask = kSearchAllTags;
  Explorer_SaveOption(kSearchTagsWord);
  SearchAgain();
}
