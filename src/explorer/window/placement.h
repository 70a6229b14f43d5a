// The place of the floating window on the screen, kept in `gWindowRect` and in the settings.
#pragma once

#include <windows.h>

// Moves a new floating window to `remembered`, or when that is empty to the stored rectangle.
void Explorer_RestorePlacement(RECT remembered);
// After the window moved or changed its size.
void Explorer_TrackPlacement(HWND window);
// A place that Windows chose while the stored rectangle could not be read is not written.
void Explorer_SavePlacement();
