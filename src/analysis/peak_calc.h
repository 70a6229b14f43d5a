// Measures the peak volume and the loudness of files in the list, behind a progress dialog, and
// stores the results in the metadata caches and the database shown.
#pragma once

#include <windows.h>

#include "host_api/commands.h"

// The progress dialog; null while nothing is queued.
extern HWND gPeakCalcDialog;

// Queues the files that `command`, one of the four measuring actions, applies to.
void PeakCalc_QueueFiles(Command command);

// Closes the progress dialog, keeping the results of the files completed so far. Must be called
// before the module is unloaded, and before the main window is destroyed for that.
void PeakCalc_Cancel();

// True for the audio files that the host can open: not for projects and MIDI files.
bool PeakCalc_IsAnalysableFile(const char* path);

INT_PTR CALLBACK PeakCalc_DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
