// The two records that the host plays, and questions about the current one. There are two so that a
// file can start in one while the previous file fades out in the other, the idle record.
#pragma once

#include "host_api/pcm_source.h"
#include "host_api/preview_record.h"
#include "preview/engine/selection.h"

inline constinit PreviewRecord gPreviewRecordA;
inline constinit PreviewRecord gPreviewRecordB;
inline constinit PreviewRecord* gCurrentPreview = &gPreviewRecordA;

// Once, at load: makes the records' locks and sets every volume to 1.
void Preview_InitRecords();

PreviewRecord& Preview_IdleRecord();

// Hands the current record's output channel and loop flag to the record that plays next.
void Preview_SyncIdleRecord();

inline bool Preview_HasSource() {
  return gCurrentPreview->source != nullptr;
}

// The host's source for the loaded file, at the end of the chain; null when nothing is loaded.
PCM_source* Preview_FileSource();
// Its length in seconds; 0 when nothing is loaded.
double Preview_FileLength();

// Whether `selection` covers at least a millisecond of `source`, by default the current one.
bool Preview_SelectionIsNonEmpty(FractionRange selection, PCM_source* source = nullptr);
bool Preview_HasPlaySelection();
// The play selection, or the whole file when that is empty.
FractionRange Preview_PlayedRange();

// The play position in seconds of the source, counted from the start of the play selection: the
// start position with which Preview_Start goes on at the same place.
double Preview_SourcePosition();

// Whether positions are shown in beats rather than as times.
bool Preview_IsBeatBased();

// The processing delay in seconds of the track that the current record plays through, if any.
double Preview_TrackDelay();

// Holds or releases the host's Audio_NoTouch. Repeating a call changes nothing.
void Preview_SetAudioNoTouch(bool on);
