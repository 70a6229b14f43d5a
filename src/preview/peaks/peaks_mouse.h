// How the peaks view answers the mouse buttons. Points are in its client coordinates.
#pragma once

#include <windows.h>

// Shows the cursor of the drag in progress, or of the one that a press would begin.
void Peaks_UpdateCursor(HWND view);

void Peaks_OnButtonDown(HWND view, POINT point, bool rightButton);
void Peaks_OnMouseMove(HWND view, POINT point);
void Peaks_OnLeftButtonUp(HWND view, POINT point);
// True when the button was dragged, so that no context menu may follow.
bool Peaks_OnRightButtonUp(HWND view);
// Selects from marker to marker. False when nothing is loaded.
bool Peaks_OnDoubleClick(HWND view, POINT point);
