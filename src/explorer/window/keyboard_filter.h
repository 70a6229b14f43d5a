// Decides for each key whether it stays with a control, is the window's own, or runs an action.
#pragma once

#include <windows.h>

#include "host_api/plugin.h"

// The host's keyboard hook.
KeyVerdict Explorer_TranslateAccel(MSG* message);

// The callback of the action section. Runs the command when `window` is the main window, or is
// null while the main window has the focus; 1 when it did, else 0.
int32_t Explorer_RunSectionAction(int32_t command, int32_t value, int32_t fineValue,
                                  int32_t relativeMode, HWND window);
