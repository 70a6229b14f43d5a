// The texts around the waveform that describe the previewed file.
#pragma once

#include <windows.h>

class PCM_source;

// Shows the file's name, and its tempo and the rate at which it plays.
void Preview_FormatTempoText(HWND window);

// Shows what `file` says about itself in the media information box.
void Preview_ShowMediaInfo(HWND window, PCM_source& file);

// Empties those texts, the position and the selection fields.
void Preview_ClearInfoFields(HWND window);
