/*
 * Answers questions about the loaded file by following the current record's source chain to its
 * innermost source, and keeps the two records in step. Lengths and selections refer to the file
 * itself, while a record's position counts in the seconds of the chain's head;
 * Preview_SourcePosition converts from one to the other. Preview_InitRecords has to run before a
 * record's lock is used.
 */
#include "preview/engine/preview_records.h"

#include <chrono>

#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/library_options.h"
#include "library/media_source.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/sources/source_chain.h"

namespace {

bool gAudioNoTouchHeld = false;

double FileLengthOf(PCM_source* chain) {
  return chain ? Preview_InnermostSource(chain)->LengthSeconds() : 0.0;
}

}  // namespace

void Preview_InitRecords() {
  for (PreviewRecord* record : {&gPreviewRecordA, &gPreviewRecordB}) {
    InitializeCriticalSection(&record->lock);
    record->volume = 1.0;
  }
  gPreviewVolume = 1.0;
  gPreviewGainFactor = 1.0;
}

PreviewRecord& Preview_IdleRecord() {
  return gCurrentPreview == &gPreviewRecordA ? gPreviewRecordB : gPreviewRecordA;
}

void Preview_SyncIdleRecord() {
  PreviewRecord& idle = Preview_IdleRecord();
  idle.loop = gCurrentPreview->loop;
  // A record that still fades keeps its output, which also decides how it has to be stopped.
  if (!idle.source) idle.outputChannel = gCurrentPreview->outputChannel;
}

PCM_source* Preview_FileSource() {
  return Preview_InnermostSource(gCurrentPreview->source);
}

double Preview_FileLength() {
  return FileLengthOf(gCurrentPreview->source);
}

bool Preview_SelectionIsNonEmpty(FractionRange selection, PCM_source* source) {
  return Selection_IsNonEmpty(selection, FileLengthOf(source ? source : gCurrentPreview->source));
}

bool Preview_HasPlaySelection() {
  return Preview_SelectionIsNonEmpty(Preview_PlaySelection());
}

FractionRange Preview_PlayedRange() {
  return Preview_HasPlaySelection() ? Preview_PlaySelection() : kWholeFile;
}

double Preview_SourcePosition() {
  PCM_source* const head = gCurrentPreview->source;
  if (!head) return 0.0;
  if (!head->WrappedSource()) return gCurrentPreview->position;

  const double headLength = head->LengthSeconds();
  if (!(headLength > 0.0)) return 0.0;
  // The head's length stands for the played range at the playing rate. With a quarter of an 8 s
  // file selected and a head that lasts 1 s, position 0.5 gives 0.5 / 1 * 8 * 0.25 = 1 s into the
  // selection.
  return gCurrentPreview->position / headLength * Preview_FileLength() *
         Preview_PlayedRange().Width();
}

bool Preview_IsBeatBased() {
  PCM_source* const file = Preview_FileSource();
  // With nothing loaded, the focused list entry decides instead.
  if (!file) return MediaInfo_IsAutomationItemFile(gFocusedEntryPath);
  if (MediaInfo_IsMidiSource(file) || Preview_SourceIsKind(file, kBeatSlicedKind)) return true;
  return gDisplayFlags.Has(Display::AudioPositionInBeats) && gPreviewTempo > 0.0;
}

double Preview_TrackDelay() {
  const PreviewRecord& record = *gCurrentPreview;
  if (record.outputChannel != PreviewRecord::kThroughTrack) return 0.0;
  // The record keeps a plain pointer, and the track may have been deleted since it was stored.
  if (!ValidatePtr(record.track, "MediaTrack*")) return 0.0;
  const std::chrono::duration<double, std::milli> delay(
      GetSetMediaTrackInfo(record.track, "IP_ESTANTFXMS", nullptr));
  return std::chrono::duration<double>(delay).count();
}

void Preview_SetAudioNoTouch(bool on) {
  // The host is given steps of +1 and -1, so the flag keeps them in pairs however often a caller
  // repeats itself.
  if (!Audio_NoTouch || on == gAudioNoTouchHeld) return;
  Audio_NoTouch(on ? 1 : -1);
  gAudioNoTouchHeld = on;
}
