/*
 * Decides whether a preview sounds through a track or a hardware output, and stores the user's
 * choice. gOutputIndex is the wish, negative for a track, while the record's outputChannel is what
 * is in force. The two may differ, since MIDI goes through a track whatever the wish.
 */
#include "preview/engine/preview_output.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/settings.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"

namespace {

constexpr char kPreviewTrackName[] = "vuvor uzedorur preview";
// A bit of the flags of GetTrackInfo: where MIDI goes when no track is named or selected.
constexpr int kTrackTakesMidi = 4;

struct TrackSearch {
  MediaTrack* track = nullptr;  // Named for previews, or else the first that is selected.
  int midiTrackNumber = 0;
};

TrackSearch SearchTracks() {
  TrackSearch found;
  if (!CSurf_TrackFromID || !GetNumTracks || !GetTrackInfo) return found;
  for (int number = 1; number <= GetNumTracks(); ++number) {
    MediaTrack* const track = CSurf_TrackFromID(number, false);
    int flags = 0;
    // A track with this name ends the search and wins over a selected one found earlier.
    if (EqualsNoCase(TextOrEmpty(GetTrackInfo(track, &flags)), kPreviewTrackName)) return {track};
    if (!found.track && (flags & kTrackSelected)) found.track = track;
    if (!found.midiTrackNumber && (flags & kTrackTakesMidi)) found.midiTrackNumber = number;
  }
  return found;
}

MediaTrack* TrackFor(PreviewMedia media) {
  if (media == PreviewMedia::Video) return nullptr;
  if (media == PreviewMedia::Audio) return gOutputIndex < 0 ? SearchTracks().track : nullptr;
  // MIDI without a named or selected track goes to the first that takes MIDI, or else to track 1.
  const TrackSearch found = SearchTracks();
  if (found.track || !CSurf_TrackFromID) return found.track;
  return CSurf_TrackFromID(std::max(found.midiTrackNumber, 1), false);
}

}  // namespace

void Preview_ChooseOutput(PreviewMedia media) {
  PreviewRecord& record = *gCurrentPreview;
  record.track = TrackFor(media);
  const bool throughTrack = record.track || media == PreviewMedia::Midi;
  // If audio was to go through a track but none was found, the negative index becomes output 0.
  record.outputChannel = throughTrack ? PreviewRecord::kThroughTrack : std::max(gOutputIndex, 0);
  Preview_SyncIdleRecord();
}

void Preview_LoadOutputSetting() {
  gOutputIndex = Settings_ReadInt(kOutputIndexKey, 0);
}

void Preview_SetOutput(HWND window, int index) {
  const int channel = gCurrentPreview->outputChannel;
  // Both must match: after a fallback, the wish can equal `index` while the record still plays
  // elsewhere.
  if (index == gOutputIndex && index == channel) return;
  gOutputIndex = index;
  Settings_WriteInt(kOutputIndexKey, index);
  if (index == channel) return;

  if (index >= 0 && channel >= 0) {
    // One hardware output can replace another without a restart.
    gCurrentPreview->outputChannel = index;
    Preview_SyncIdleRecord();
  } else {
    Preview_Restart(window);  // The host plays tracks and hardware outputs in different ways.
  }
}
