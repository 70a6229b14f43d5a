// The module's handle and its one main window, which owns every dialog and message box and takes
// every command and timer. The entry sets `gModule`; the window sets and clears `gMainWindow`.
#pragma once

#include <windows.h>

#include <chrono>

#include "host_api/commands.h"
#include "host_api/window_ids.h"

// The name of the window, of its action section and of its group of menus and toolbars.
inline constexpr char kModuleName[] = "Vuvor Uzedorur";

inline HINSTANCE gModule = nullptr;
inline HWND gMainWindow = nullptr;

// A control of the main window; null while there is no window.
inline HWND MainControl(Control control) {
  return gMainWindow ? GetDlgItem(gMainWindow, Id(control)) : nullptr;
}

// Carries out a command now. Like the functions below, it does nothing while there is no window.
inline void Explorer_Run(Command command, LPARAM argument = 0) {
  if (gMainWindow) SendMessageA(gMainWindow, WM_COMMAND, Id(command), argument);
}

// Carries out a command once the current message has been handled.
inline void Explorer_Post(Command command, LPARAM argument = 0) {
  if (gMainWindow) PostMessageA(gMainWindow, WM_COMMAND, Id(command), argument);
}

inline void StopTimer(Timer timer) {
  if (gMainWindow) KillTimer(gMainWindow, Id(timer));
}

// Starts the timer, or starts it over when it already runs.
inline void StartTimer(Timer timer, std::chrono::milliseconds period) {
  if (gMainWindow) SetTimer(gMainWindow, Id(timer), static_cast<UINT>(period.count()), nullptr);
}
