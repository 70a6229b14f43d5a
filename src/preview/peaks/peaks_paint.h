// Draws the peaks view, and keeps what the last paint showed for those who act on it.
#pragma once

#include <windows.h>

#include "foundation/string.h"

// The play cursor as a fraction of the file; 0 when none was drawn.
inline constinit double gPlayCursorFraction = 0.0;

// The detected note that was last drawn, and the file it was heard in.
inline constinit int gShownPitchNote = 0;
inline YVK_String gShownPitchPath;

// The note in the window's detected-note field.
inline constexpr int kNoShownNote = -1;
inline constinit int gPeaksShownNote = kNoShownNote;

// Answers WM_PAINT.
void Peaks_Paint(HWND view);

// Gives the host its fonts and bitmaps back when the window goes. A paint makes them again.
void Peaks_ReleaseDrawingResources();
