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

// Fades out what plays while the other record becomes current, or else stops and empties both
// records, which forgets the loaded path. Only the same file keeps its last seek position.
void LeaveOldPreview(bool isNewFile) {
  if (Preview_IsPlaying() && Preview_HasSource()) {
    Preview_SwitchRecords(/*sameFile=*/!isNewFile);
    return;
  }
  const double lastSeekPosition = gLastSeekPosition;
  Preview_StopAll(/*full=*/false);
  if (!isNewFile) gLastSeekPosition = lastSeekPosition;
}

// Where play began, the view's range and zoom, and the markers.
void ForgetPlaceInFile() {
  gPlayStartPosition = 0.0;
  Peaks_ResetView();
  gPreviewMarkers.clear();
}

// A new file shows from its start, unselected, in the whole view, with peaks drawn anew.
void ShowNewFileAfresh() {
  ForgetPlaceInFile();
  Preview_SetSelection(kNoSelection);
  gPeaksDirty = true;
}

// Unless the user keeps them from file to file.
void ResetPitchAndRateForNewFile() {
  if (gPitchShiftFlags.Has(PitchShift::KeepOnMediaChange)) return;
  gPreviewPitch = 0.0;
  gPreviewRate = 1.0;
  Explorer_ResetPitchRateControls();
}

// The file stays the loaded one even when its chain cannot be built: the unloaded state then
// releases the host's audio and the gain, and keeps the path.
void TakeAsLoadedFile(const std::string& path, PCM_source& file) {
  gLastPreviewPath = path;
  Preview_SetAudioNoTouch(true);
  gPreviewGainFactor = Preview_PlaybackGain(path.c_str(), file.ChannelCount());
}

// Makes `path` the loaded file once the host gives a source for it, and returns the chain that
// plays it; null when there is no source (the loaded path then stays as it was) or when the host
// cannot cut the chain.
SourcePtr TakeFileAndBuildChain(const std::string& path) {
  SourcePtr file = path.empty() ? nullptr : MediaInfo_CreateFileSource(path.c_str());
  if (!file) return nullptr;
  TakeAsLoadedFile(path, *file);
  return Preview_BuildChain(std::move(file), path);
}

PreviewMedia MediaOf(PCM_source* file) {
  if (MediaInfo_IsMidiSource(file)) return PreviewMedia::Midi;
  if (!Preview_SourceIsKind(file, kVideoKind)) return PreviewMedia::Audio;
  int32_t audioOnly = 0;
  // The answer tells, not what the source may write.
  return file->Request(SourceRequest::IsAudioOnly, &audioOnly) ? PreviewMedia::Audio
                                                               : PreviewMedia::Video;
}

// Puts `chain` into the current record, which is empty and stopped, and routes the record. The host
// may read a record that holds a source, so the source goes in last.
void LoadIntoCurrentRecord(SourcePtr chain, double start) {
  gPreviewLoaded = true;
  PreviewRecord& record = *gCurrentPreview;
  record.position = start / Preview_ChainPlayrate(chain.get());
  record.volume = Preview_RecordVolume();
  record.source = chain.release();
  Preview_ChooseOutput(MediaOf(Preview_FileSource()));
}

// Hands the current record to the host, faded in or out as the options say.
void PlayFrom(double start, StartMode mode) {
  gPreviewPlayState = PlayState::Playing;
  // In seconds of the source, as the peaks view and the selection fields keep it, so that playing
  // from the last seek position starts there at any rate; the record counts in the chain's seconds.
  gLastSeekPosition = start;

  PreviewRecord& record = *gCurrentPreview;
  const PreviewFades fades = Preview_Fades();
  const double fade = fades.in > 0.0 ? 0.0 : fades.out;
  const double sync = Preview_SyncValue(record, mode);
  // The output choice has sent MIDI through a track whatever the output.
  if (record.outputChannel == PreviewRecord::kThroughTrack) {
    PlayTrackPreviewImpl(nullptr, &record, kPreviewPlayFlags, sync, fade);
  } else {
    PlayPreviewImpl(&record, kPreviewPlayFlags, sync, fade);
  }
  if (fades.in > 0.0) StartPreviewFade(nullptr, &record, fades.in, kFadeIn);
}

// Nothing is loaded and nothing plays; the loaded path is left as it is.
void EnterUnloadedState(HWND window) {
  Preview_SetAudioNoTouch(false);
  gPreviewPlayState = PlayState::Stopped;
  gPreviewLoaded = false;
  gPreviewGainFactor = 1.0;
  gCurrentPreview->position = 0.0;
  gCurrentPreview->volume = Preview_RecordVolume();
  Preview_ForgetTempo();
  gChannelMap.SetSourceCount(0);
  gChannelMap.SetOutputCount(0, true);
  ForgetPlaceInFile();
  Preview_ClearInfoFields(window);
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
  if (isNewFile) gPreviousPreviewPath = gLastPreviewPath;
  Preview_AdvanceReversal(isNewFile);
  LeaveOldPreview(isNewFile);
  if (isNewFile) {
    ShowNewFileAfresh();
    // With nothing to load, the knobs stay where they are.
    if (!newPath.empty()) ResetPitchAndRateForNewFile();
  }

  if (SourcePtr chain = TakeFileAndBuildChain(newPath)) {
    LoadIntoCurrentRecord(std::move(chain), start);
    if (play) {
      PlayFrom(start, mode);
    } else if (staysPaused) {
      gPreviewPlayState = PlayState::Paused;
    }
    // Also without play: a start that only fades a playing preview out, as a halt's does, leaves
    // it playing for the halt to settle.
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
