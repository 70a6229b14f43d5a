// The two edit fields under the waveform that show the selection and let the user type it.
#pragma once

#include <windows.h>

// Above 0 while the module itself writes the fields or restarts the preview from them.
inline constinit int gSelFieldsGuard = 0;

// Shows the view selection, or without one the whole file.
void Peaks_UpdateSelectionFields(HWND window);

// Selects what the fields say and, when that is a change, restarts the preview at its start.
void Peaks_ApplySelectionFields(HWND window);

// Drops the selection, restarting the preview if it had one, and shows the result.
void Peaks_ClearSelection(HWND window);

void Peaks_EmptySelectionFields(HWND window);
