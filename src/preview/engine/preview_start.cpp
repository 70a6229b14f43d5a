#include "preview/engine/preview_start.h"

#include <chrono>
#include <string>
#include <utility>

#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "library/file_kind.h"
#include "library/media_source.h"
#include "preview/engine/host_tempo.h"
#include "preview/engine/markers.h"
#include "preview/engine/normalization.h"
#include "preview/engine/preview_chain.h"
#include "preview/engine/preview_output.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/engine/preview_texts.h"
#include "preview/engine/tempo.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/selection_fields.h"
#include "preview/peaks/view_geometry.h"
#include "preview/preview_needs.h"
#include "preview/preview_options.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/detected_pitch.h"
#include "preview/sources/source_chain.h"

namespace {

constexpr std::chrono::milliseconds kEndCheckPeriod{1000};
constexpr std::chrono::milliseconds kPositionPeriod{16};

void LeaveOldPreview(bool isNewFile) {
  if (isNewFile) gPreviousPreviewPath = gLastPreviewPath;
  if (isNewFile && gPreviewReverse == Reverse::InForce) gPreviewReverse = Reverse::Off;
  if (gPreviewReverse == Reverse::Requested) gPreviewReverse = Reverse::InForce;

  if (Preview_IsPlaying() && Preview_HasSource()) {
    Preview_SwitchRecords(!isNewFile);
    return;
  }
  const double lastSeekPosition = gLastSeekPosition;
  Preview_StopAll(false);
  if (!isNewFile) gLastSeekPosition = lastSeekPosition;
}

void ForgetPlaceInFile() {
  gPlayStartPosition = 0.0;
  Peaks_ResetView();
  gPreviewMarkers.clear();
}

void ResetPitchAndRate() {
  gPreviewPitch = 0.0;
  gPreviewRate = 1.0;
  Explorer_ResetPitchRateControls();
}

void ResetForNewFile(const std::string& path) {
  ForgetPlaceInFile();
  Preview_SetSelection(kNoSelection);
  gPeaksDirty = true;
  if (!path.empty() && !gPitchShiftFlags.Has(PitchShift::KeepOnMediaChange)) {
    ResetPitchAndRate();
  }
}

PreviewMedia MediaOf(PCM_source* file) {
  if (MediaInfo_IsMidiSource(file)) return PreviewMedia::Midi;
  if (!Preview_SourceIsKind(file, kVideoKind)) return PreviewMedia::Audio;
  int32_t audioOnly = 0;
  // The answer tells, not what the source may write.
  return file->Request(SourceRequest::IsAudioOnly, &audioOnly) ? PreviewMedia::Audio
                                                               : PreviewMedia::Video;
}

// Fills the current record, which is empty and stopped. False when the file gives nothing to play.
bool Load(const std::string& path, double start) {
  SourcePtr file = path.empty() ? nullptr : MediaInfo_CreateFileSource(path.c_str());
  if (!file) return false;
  gLastPreviewPath = path;
  Preview_SetAudioNoTouch(true);
  gPreviewGainFactor = Preview_PlaybackGain(path.c_str(), file->ChannelCount());

  SourcePtr chain = Preview_BuildChain(std::move(file), path);
  if (!chain) return false;
  gPreviewLoaded = true;
  gCurrentPreview->position = start / Preview_ChainPlayrate(chain.get());
  gCurrentPreview->volume = gPreviewVolume * gPreviewGainFactor;
  gCurrentPreview->source = chain.release();
  Preview_ChooseOutput(MediaOf(Preview_FileSource()));
  return true;
}

void EnterUnloadedState(HWND window) {
  Preview_SetAudioNoTouch(false);
  gPreviewPlayState = PlayState::Stopped;
  gPreviewLoaded = false;
  gPreviewGainFactor = 1.0;
  gCurrentPreview->position = 0.0;
  gCurrentPreview->volume = gPreviewVolume;
  gProjectTempo = kDefaultTempo;
  gPreviewTempo = 0.0;
  gTempoMatchFactor = 1.0;
  gTempoGuessCount = 0;
  gChannelMap.SetSourceCount(0);
  gChannelMap.SetOutputCount(0, true);
  ForgetPlaceInFile();
  Preview_ClearInfoFields(window);
}

void Play(PreviewRecord& record, StartMode mode) {
  const bool fadeIn = gAutoplayFlags.Has(Autoplay::FadeIn) && gFadeLength > 0.0;
  const bool fadeOut = gAutoplayFlags.Has(Autoplay::FadeOut) && gFadeLength > 0.0;
  const double fade = fadeOut && !fadeIn ? gFadeLength : 0.0;
  const double sync = Preview_SyncValue(record, mode);
  // MIDI always plays through a track.
  if (record.outputChannel == PreviewRecord::kThroughTrack) {
    PlayTrackPreviewImpl(nullptr, &record, kPreviewPlayFlags, sync, fade);
  } else {
    PlayPreviewImpl(&record, kPreviewPlayFlags, sync, fade);
  }
  if (fadeIn) StartPreviewFade(nullptr, &record, gFadeLength, kFadeIn);
}

// Preparing their peaks would read the whole track from the disc.
bool IsCdTrack(std::string_view path) {
  constexpr std::string_view kExtension = ".cda";
  return path.size() > kExtension.size() && EndsWithNoCase(path, kExtension);
}

void ShowLoadedFile(HWND window) {
  PCM_source& file = *Preview_FileSource();
  gPreviewMarkers.clear();
  Preview_ReadMarkers(&file);
  Preview_ShowMediaInfo(window, file);
  if (IsCdTrack(gLastPreviewPath)) gPreviewPeakPrepState = PeakPrep::Done;
  Explorer_ShowPlayPosition(window);
  StartTimer(Timer::PreviewPosition, kPositionPeriod);
}

void ShowOutcome(HWND window, bool play) {
  Peaks_UpdateSelectionFields(window);
  SendMessageA(window, kMsgPreviewSourceChanged, 0, 0);
  const bool paused = gPreviewPlayState == PlayState::Paused;
  Explorer_ShowTransportState(window, (play && Preview_HasSource()) || paused, paused);
  gShownPlayPosition = kRedrawPosition;

  const HWND view = GetDlgItem(window, Id(Control::Peaks));
  Peaks_UpdateScroll(view);
  Peaks_Invalidate(view);
}

}  // namespace

void Preview_Start(HWND window, double start, bool play, StartMode mode, const char* path) {
  gDetectedPitch.Clear();
  // A copy, because `path` may point into the state that is about to change.
  const std::string newPath = path ? path : gLastPreviewPath.Get();
  if (MediaInfo_IsAutomationItemFile(newPath)) return;

  StopTimer(Timer::PreviewEnd);
  const bool isNewFile = gLastPreviewPath != newPath;
  const bool staysPaused = gPreviewPlayState == PlayState::Paused && !isNewFile;
  LeaveOldPreview(isNewFile);
  if (isNewFile) ResetForNewFile(newPath);

  if (Load(newPath, start)) {
    if (play) {
      gPreviewPlayState = PlayState::Playing;
      gLastSeekPosition = start;
      Play(*gCurrentPreview, mode);
    } else if (staysPaused) {
      gPreviewPlayState = PlayState::Paused;
    }
    if (Preview_IsPlaying()) gPlayStartPosition = start;
    ShowLoadedFile(window);
  } else {
    EnterUnloadedState(window);
  }
  ShowOutcome(window, play);
  StartTimer(Timer::PreviewEnd, kEndCheckPeriod);
}

void Preview_Restart(HWND window) {
  Preview_Start(window, Preview_SourcePosition(), Preview_IsPlaying(), StartMode::Continue);
}

void Preview_Seek(double position) {
  gLastSeekPosition = position;
  const bool play = Preview_IsPlaying() || gAutoplayFlags.Has(Autoplay::Play);
  Preview_Start(gMainWindow, position, play, StartMode::Seek);
}
