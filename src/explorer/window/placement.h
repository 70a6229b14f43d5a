// The place of the floating window on the screen, kept in `gWindowRect` and in the settings.
#pragma once

#include <windows.h>

// Moves a new floating window to `remembered`, or when that is empty to the stored rectangle.
void Explorer_RestorePlacement(RECT remembered);
// After the window moved or changed its size.
void Explorer_TrackPlacement(HWND window);
void Explorer_SavePlacement();
