// The waveform strip of the window: a child window that shows the previewed file, and in which the
// user seeks, selects, zooms and drags the file out.
#pragma once

#include <windows.h>

// Register it with CS_DBLCLKS and no cursor or brush.
inline constexpr char kPeaksWindowClass[] = "MEpeaks";
LRESULT CALLBACK Peaks_WndProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the next paint read and draw the waveform anew. Other paints reuse the last picture.
inline constinit bool gPeaksDirty = false;

// Sets both scroll bars from the visible range and the vertical zoom.
void Peaks_UpdateScroll(HWND view);

// These two do nothing when `view` is null.
void Peaks_Invalidate(HWND view);
// After a change of the range, the zoom or the peaks: the scroll bars and a new waveform.
void Peaks_Refresh(HWND view);
