// Where the window lives, and what the shell hands to it at load. All of it outlives the window.
#pragma once

#include <windows.h>

#include <cstdint>

// The setting that is 1 when the window is to open as the module loads.
inline constexpr char kVisibleKey[] = "visible";

// The user's wish to dock, as the setting "docked" holds it; negative until that is first read.
inline int32_t gDocked = -1;
// Whether the existing window is docked.
inline bool gDockEnabled = false;
// The last screen rectangle of the floating window; empty until there was one.
inline RECT gWindowRect = {};

// The host's variable "offlineinact"; null when the host has none.
inline const int32_t* gCfgOfflineInact = nullptr;

// `gDocked`, after reading the setting if that has not happened yet.
bool Explorer_WantsDock();
// Sets `gDocked` and writes the setting. It takes effect when the window is next created.
void Explorer_SetWantsDock(bool docked);

// Whether `window` is the main window or lies inside it.
bool Explorer_Contains(HWND window);
bool Explorer_HasFocus();
