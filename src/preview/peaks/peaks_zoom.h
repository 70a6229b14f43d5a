// Scrolling and zooming the peaks view: by its scroll bars, the wheel, and the host's messages.
#pragma once

#include <windows.h>

#include "preview/peaks/peaks_drag.h"

PeaksExtent Peaks_ExtentOf(HWND view);

// Zooms around column `x`: in for a positive `amount`, out for a negative one. The caller
// refreshes.
void Peaks_ZoomAt(HWND view, int x, double amount);

// Puts the host's skin on both scroll bars.
void Peaks_CreateScrollBars(HWND view);

// WM_HSCROLL, WM_VSCROLL and the host's zoom messages. Others are ignored, and so is every message
// while there is no media to show.
void Peaks_OnZoomMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// WM_MOUSEWHEEL and WM_MOUSEHWHEEL. False when nothing is loaded.
bool Peaks_OnWheel(HWND view, UINT message, WPARAM wParam);
