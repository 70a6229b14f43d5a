// Per-monitor DPI, on the versions of Windows that have it. A scale of 256 (kUnitScale) is 96 dpi.
//
// Whether the thread is per-monitor aware (version 2) is tested once and then remembered.
#pragma once

#include <windows.h>

// Returns the previous context, or null where Windows has no such function.
HANDLE YVK_SetThreadDpiAwarenessContext(HANDLE context);

// 0 unless the thread is per-monitor aware; otherwise 256 for a null window.
int YVK_GetWindowDpiScale(HWND window);

// A flag for YVK_SetWindowPosDpiAware: move and size in one step after all.
inline constexpr UINT kSetWindowPosInOneStep = 0x40000000;

// SetWindowPos. A per-monitor aware top-level window is moved first and sized second, because
// arriving on another monitor would rescale a size that came with the move.
void YVK_SetWindowPosDpiAware(HWND window, HWND insertAfter, int x, int y, int width, int height,
                              UINT flags);
