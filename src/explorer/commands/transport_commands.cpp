/*
 * Commands that play, resume or seek come down to Preview_Start with a position, a play flag and a
 * start mode, and Stop and Pause share Halt. They work on the same state: the current record, the
 * play state and the auto-play flags. Some go through Explorer_Run instead of calling each other.
 * A posted replay carries a pointer to its path, which is kept in gPostedPaths until Explorer_Play
 * takes it.
 */
#include "explorer/commands/transport_commands.h"

#include <list>

#include "explorer/commands/preview_moves.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/button_icons.h"
#include "explorer/window/controls.h"
#include "explorer/window/preview_progress.h"
#include "explorer/window/window_settings.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/path.h"
#include "foundation/scope_guard.h"
#include "foundation/settings.h"
#include "library/current_search.h"
#include "library/media_source.h"
#include "preview/engine/fade_dialog.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/view_geometry.h"
#include "preview/sources/source_chain.h"

namespace {

// The paths that posted play commands point at, each kept until its command has run.
std::list<std::string> gPostedPaths;

std::optional<std::string> TakePathArgument(LPARAM argument) {
  // A click on the play button brings the button's window where a path would be.
  if (argument == 0 || IsMainControl(argument, Control::PlayButton)) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(argument);
  // The copy comes first, because removing the posted entry frees the text that the argument
  // points to.
  std::string path = text;
  // Entries are matched by address, not by content. Two replays posted for the same file keep a
  // string each, and a path from elsewhere removes nothing.
  gPostedPaths.remove_if([&](const std::string& posted) { return posted.c_str() == text; });
  return path;
}

// With auto-play or the display of the selected file on, the loaded file is the selected one.
std::string DefaultPathToPlay() {
  const bool followsSelection = gAutoplayFlags.Field<OnSelect>() != OnSelect::KeepPlaying;
  return (followsSelection && !gLastPreviewPath.IsEmpty() ? gLastPreviewPath : gFocusedEntryPath)
      .Get();
}

void PlayFile(const std::string& path) {
  Preview_Start(gMainWindow, 0.0, /*play=*/true, StartMode::Fresh, path.c_str());
  Explorer_AutoMarkPreviewedFile();
}

void PlayLoadedFile() {
  // A preview that is playing starts over from where it last started; otherwise play begins at the
  // current position.
  const double position = Preview_IsPlaying() ? gPlayStartPosition : Preview_SourcePosition();
  const bool paused = gPreviewPlayState == PlayState::Paused;
  Preview_Start(gMainWindow, position, /*play=*/true,
                paused ? StartMode::Continue : StartMode::Fresh);
  Explorer_AutoMarkPreviewedFile();
}

// On the record's own time line.
double PositionAfterHalt(bool pause) {
  if (!Preview_IsActive()) return 0.0;
  if (pause) return gCurrentPreview->position;
  // The start position is in source time and the record's runs at the play rate: a start at 10
  // seconds with rate 2 is 5 on the record.
  return gPlayStartPosition / Preview_ChainPlayrate(gCurrentPreview->source);
}

// A stop fades whenever a fade-out length is set, while a pause also needs its own option.
bool FadesOut(bool pause) {
  return Preview_Fades().out > 0.0 && (!pause || gAutoplayFlags.Has(Autoplay::FadeOnPause));
}

void ParkAt(double position) {
  if (!Preview_HasSource()) return;
  double hint = kPlaybackEndedHint;
  gCurrentPreview->source->Request(SourceRequest::PlaybackHint, &hint);
  gCurrentPreview->position = position;
}

void Halt(bool pause) {
  // Both values are read before the branch below stops or reloads the record that they describe.
  const bool wasActive = Preview_IsActive();
  const double position = PositionAfterHalt(pause);
  if (wasActive && FadesOut(pause)) {
    // Loading the file again fades the sounding record out.
    Preview_Start(gMainWindow, position, /*play=*/false, StartMode::Fresh);
  } else {
    Preview_StopRecord(gCurrentPreview);
  }
  gPreviewPlayState = pause ? PlayState::Paused : PlayState::Stopped;
  Preview_SetAudioNoTouch(pause);

  // Pausing with nothing active loads the file silently at its start, ready to be resumed.
  if (!wasActive && pause) Preview_Start(gMainWindow, 0.0, /*play=*/false, StartMode::Fresh);
  if (!wasActive && !pause) Preview_StopAll(/*full=*/true);
  // Parking comes after the loads and stops above, so it acts on whatever source they leave and
  // does nothing if there is none.
  ParkAt(position);

  Explorer_ShowTransportState(/*playLit=*/pause, /*pauseLit=*/pause);
  Peaks_Invalidate(MainControl(Control::Peaks));
  StopTimer(Timer::PreviewEnd);
  Explorer_FollowPreview();
}

void Resume() {
  // The flags are captured before the fades are cleared and put back on leaving, so a resume
  // without fades does not change the user's settings.
  const ScopeExit restore([flags = gAutoplayFlags] { gAutoplayFlags = flags; });
  if (!gAutoplayFlags.Has(Autoplay::FadeOnPause)) {
    gAutoplayFlags.Clear({Autoplay::FadeIn, Autoplay::FadeOut});
  }
  Preview_Start(gMainWindow, Preview_SourcePosition(), /*play=*/true, StartMode::Continue);
}

void MoveTo(double position) {
  // Passing on whether it plays lets a paused preview move without starting to sound.
  Preview_Start(gMainWindow, position, Preview_IsPlaying(), StartMode::Continue);
}

void MirrorSelectionAndView() {
  if (Preview_HasPlaySelection()) Preview_SetSelection(Preview_PlaySelection().Mirrored());
  Peaks_SetVisibleRange(Peaks_VisibleRange().Mirrored());
}

}  // namespace

void Explorer_AutoMarkPreviewedFile() {
  if (!gAutoplayFlags.Has(Autoplay::NoAutoMark)) gExplorerView.MarkPreviewedFile();
}

void Explorer_Play(const CommandCall& call) {
  const std::string path = TakePathArgument(call.argument).value_or(DefaultPathToPlay());
  // An empty path, or that of the file already loaded, plays what is loaded; only a different file
  // is started fresh from 0.
  if (path.empty() || gLastPreviewPath == path) {
    PlayLoadedFile();
  } else {
    PlayFile(path);
  }
}

void Explorer_Stop() {
  Halt(/*pause=*/false);
}

void Explorer_Pause() {
  // A paused state without a source has nothing to resume, so it goes to Halt, which loads the
  // file.
  if (gPreviewPlayState == PlayState::Paused && Preview_HasSource()) {
    Resume();
  } else {
    Halt(/*pause=*/true);
  }
}

void Explorer_PlayOr(Command whilePlaying) {
  Explorer_Run(Preview_IsPlaying() ? whilePlaying : Command::PreviewPlay);
}

void Explorer_PostReplay() {
  if (!Preview_IsPlaying()) return;
  // A list never moves its strings, so the pointer in the message stays valid while further
  // replays are posted.
  const std::string& path = gPostedPaths.emplace_back(gLastPreviewPath.Get());
  Explorer_Post(Command::PreviewPlay, reinterpret_cast<LPARAM>(path.c_str()));
}

void Explorer_PlayFromLastSeek() {
  Preview_Start(gMainWindow, gLastSeekPosition, /*play=*/true, StartMode::Continue);
}

void Explorer_PauseOrPlayFromLastSeek() {
  if (Preview_IsPlaying()) {
    Explorer_Run(Command::PreviewPause);
  } else {
    Explorer_PlayFromLastSeek();
  }
}

void Explorer_PlayPreviousFile() {
  // Taken as a copy, since starting the file below changes which one counts as previous.
  const std::string path = gPreviousPreviewPath.Get();
  if (path.empty()) return;
  // The filter goes first, as it could keep the file out of the list that is about to be shown.
  Search_ClearFilter();
  Explorer_GoToPath(FolderPart(path), FilePart(path), /*selectInTree=*/true);
  Preview_Start(gMainWindow, 0.0, /*play=*/true, StartMode::Fresh, path.c_str());
}

void Explorer_PlayRandomFile() {
  if (const auto path = gExplorerView.SelectRandomEntry()) PlayFile(*path);
}

void Explorer_PlayInDirection(bool reverse) {
  // MIDI plays forwards only. Asking for reverse while one plays forwards therefore turns nothing
  // and stops it.
  if (MediaInfo_IsMidiSource(gCurrentPreview->source)) reverse = false;
  const bool turns = reverse != Preview_IsReversed();
  // Selection and view are mirrored only when the direction really changes; doing it on a repeated
  // request would move them off their audio.
  if (turns) MirrorSelectionAndView();
  gPreviewReverse = reverse ? Reverse::Requested : Reverse::Off;
  Explorer_Run(Preview_IsPlaying() && !turns ? Command::PreviewStop : Command::PreviewPlay);
}

void Explorer_RewindToStart() {
  MoveTo(0.0);
}

void Explorer_StepPosition(int direction) {
  // A client rectangle starts at 0, so its right edge is the width.
  MoveTo(Explorer_SteppedPosition(Preview_SourcePosition(), direction, Preview_FileLength(),
                                  Preview_PlayedRange(),
                                  ClientRectOf(MainControl(Control::Peaks)).right));
}

void Explorer_SetRepeat(bool repeat) {
  gCurrentPreview->loop = repeat;
  Preview_SyncIdleRecord();
  Settings_WriteInt(kRepeatKey, repeat);
  Explorer_ShowRepeatState(repeat);
}

void Explorer_ToggleRepeat() {
  Explorer_SetRepeat(!gCurrentPreview->loop);
}

void Explorer_ToggleAutoAdvance() {
  gAutoAdvance = !gAutoAdvance;
  Explorer_SaveOption(kAutoAdvanceWord);
  // A preview that repeats never ends.
  if (gAutoAdvance && gCurrentPreview->loop) Explorer_SetRepeat(false);
}

void Explorer_UnloadPreview() {
  // Stopping an active preview only parks it with its file loaded, so the full stop after it does
  // the unloading.
  Explorer_Run(Command::PreviewStop);
  Preview_StopAll(/*full=*/true);
  Preview_SetAudioNoTouch(false);
}

void Explorer_ShowSourceProperties() {
  if (PCM_source* loaded = Preview_FileSource()) {
    if (loaded->ShowSourceProperties(gMainWindow)) Preview_Restart(gMainWindow);
  } else if (!gFocusedEntryPath.IsEmpty()) {
    // This source exists just for the dialog and is released afterwards. As nothing is loaded,
    // there is no preview to restart.
    const auto source = MediaInfo_CreateFileSource(gFocusedEntryPath.Get());
    if (source) source->ShowSourceProperties(gMainWindow);
  }
}

void Explorer_ShowFadeSettings() {
  RunModalDialog<Preview_FadeSettingsDialogProc>(Dialog::FadeSettings, gMainWindow);
}
