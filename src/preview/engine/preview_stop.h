// Leaving a preview: the crossfade to the other record, and stopping through the host.
#pragma once

#include "host_api/preview_record.h"

// Fades the current record out and makes the idle one current. The window's crossfade timer
// releases the faded record later. `sameFile`: the file about to start is the one that fades.
void Preview_SwitchRecords(bool sameFile);

// Stops the idle record and deletes its source.
PreviewRecord* Preview_ReleaseIdleRecord();

// Stops `record`, which keeps its source. MIDI first releases its notes, which takes a moment.
void Preview_StopRecord(PreviewRecord* record);

// Stops and empties both records, so that no file stays open. With `full`, the peaks view and the
// information fields are cleared too.
void Preview_StopAll(bool full);

// Abandons the preparation of peaks.
void Preview_ResetPeakPrep();

// For when a preparation of peaks ends. Media that was inserted meanwhile has no peaks in the
// project, so the host is told to build those that are missing.
void Preview_BuildPeaksOfInsertedMedia();
