// Decides for each key whether it stays with a control, is the window's own, or runs an action.
#pragma once

#include <windows.h>

// The host's keyboard hook. The answers are those of `KeyAnswer`.
struct AccelHook;
int Explorer_TranslateAccel(MSG* message, AccelHook* hook);

// The callback of the action section. Runs the command when `window` is the main window, or is
// null while the main window has the focus; true when it did.
bool Explorer_RunSectionAction(int command, int value, int valueHigh, int relativeMode,
                               HWND window);
