/*
 * Ends previews in two ways: Preview_SwitchRecords starts a fade-out, makes the emptied idle
 * record current and leaves the faded one to a timer, whereas Preview_StopAll stops both records
 * at once. Either way a record is stopped before its source is deleted, because the host may read
 * the source while it plays. The preparation of peaks is ended before sources are deleted, since
 * that step looks at what the records hold.
 */
#include "preview/engine/preview_stop.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "library/media_source.h"
#include "preview/engine/markers.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_texts.h"
#include "preview/engine/track_lock.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/view_geometry.h"
#include "preview/preview_options.h"
#include "preview/sources/all_note_off_source.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/source_chain.h"

namespace {

constexpr double kShortestFade = 1e-6;
constexpr std::chrono::milliseconds kShortestCrossfade{5};
constexpr int kNoteReleasePolls = 50;
constexpr DWORD kNoteReleasePollMs = 5;

bool RecordsHoldOneFile() {
  if (!gPreviewRecordA.source || !gPreviewRecordB.source) return false;
  const char* first = gPreviewRecordA.source->MediaPath();
  const char* second = gPreviewRecordB.source->MediaPath();
  return first && second && std::strcmp(first, second) == 0;
}

// Twice the fade, so that the audio thread is surely through with it.
std::chrono::milliseconds CrossfadeDuration(double fadeSeconds) {
  // The default fade of 0.02 s gives 40 ms. The shortest fade of 1e-6 s truncates to 0 ms, which
  // the lower bound raises to 5 ms.
  const auto twice = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(2 * fadeSeconds));
  return std::max(twice, kShortestCrossfade);
}

void DeleteSource(PreviewRecord& record) {
  const SourcePtr source(std::exchange(record.source, nullptr));
}

PCM_source* SwapSource(PreviewRecord& record, PCM_source* source) {
  const TrackLock lock;
  return std::exchange(record.source, source);
}

// A record that is loaded but does not play is never read, so the wait has to end by itself.
void AwaitRelease(const AllNoteOffSource& release) {
  // With 50 polls of 5 ms, the calling thread is held for about a quarter of a second when no
  // note-off goes out.
  for (int poll = 0; poll < kNoteReleasePolls && !release.WasSent(); ++poll) {
    Sleep(kNoteReleasePollMs);
  }
}

// Puts a temporary source into the record, gives it time to send its note-offs, then stops the
// track preview. The record must have its own source back before this returns, because `release`
// lives on this function's stack.
void Preview_StopReleasingNotes(PreviewRecord& record) {
  const double position = record.position;
  AllNoteOffSource release;
  PCM_source* const source = SwapSource(record, &release);
  AwaitRelease(release);
  StopTrackPreview(&record);

  const TrackLock lock;
  record.position = position;
  record.source = source;
}

void ClearView() {
  Peaks_ResetView();
  gPreviewMarkers.clear();
  Preview_ClearInfoFields(gMainWindow);
  Peaks_Refresh(MainControl(Control::Peaks));
}

}  // namespace

void Preview_SwitchRecords(bool sameFile) {
  StopTimer(Timer::CrossfadeEnd);
  // An empty idle record counts as a different file, so a preparation is dropped then even when
  // `sameFile` is true.
  if (!sameFile || !RecordsHoldOneFile()) Preview_ResetPeakPrep();

  // The next file is about to take over the channel map.
  if (auto* routing = Preview_FindLink<ChanMapSource>(gCurrentPreview->source)) {
    routing->RememberOnce();
  }
  const double fade = std::max(Preview_Fades().out, kShortestFade);
  StartPreviewFade(nullptr, gCurrentPreview, fade, kFadeOut);
  // A second switch during a fade cuts that fade short here, because the record it runs in is
  // needed again.
  gCurrentPreview = Preview_ReleaseIdleRecord();
  StartTimer(Timer::CrossfadeEnd, CrossfadeDuration(fade));
}

PreviewRecord* Preview_ReleaseIdleRecord() {
  PreviewRecord& idle = Preview_IdleRecord();
  if (idle.source) {
    Preview_StopRecord(&idle);
    DeleteSource(idle);
  }
  return &idle;
}

void Preview_StopRecord(PreviewRecord* record) {
  const bool throughTrack = record->outputChannel == PreviewRecord::kThroughTrack;
  if (throughTrack && MediaInfo_IsMidiSource(record->source)) {
    Preview_StopReleasingNotes(*record);
  } else {
    StopTrackPreview(record);
  }
  StopPreview(record);
}

void Preview_StopAll(bool full) {
  Preview_StopRecord(&gPreviewRecordA);
  Preview_StopRecord(&gPreviewRecordB);
  gShownPlayPosition = kRedrawPosition;
  gLastSeekPosition = 0.0;
  gPreviewPlayState = PlayState::Stopped;
  Preview_ResetPeakPrep();
  DeleteSource(gPreviewRecordA);
  DeleteSource(gPreviewRecordB);
  gLastPreviewPath.Clear();
  if (full) ClearView();
}

void Preview_ResetPeakPrep() {
  const bool anyLoaded = gPreviewRecordA.source || gPreviewRecordB.source;
  if (anyLoaded && gPreviewPeakPrepState == PeakPrep::Running) Preview_BuildPeaksOfInsertedMedia();
  gPreviewPeakPrepState = PeakPrep::NotStarted;
}

void Preview_BuildPeaksOfInsertedMedia() {
  // Reading the flag also clears it, so a second call does nothing until the flag is set again.
  if (!std::exchange(gInsertedWhilePreviewing, false)) return;
  SendMessageA(GetMainHwnd(), WM_COMMAND, kHostCommandBuildMissingPeaks, 0);
}
