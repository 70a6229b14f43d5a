// The records through which the user reaches the module from the host's action list and keyboard.
// The host keeps pointers to them.
#pragma once

#include "host_api/plugin.h"

// The window's actions and their default keys.
extern ActionSection gAccelSection;
// The host-wide action that shows and hides the window.
extern GlobalActionRecord gShowHideAccel;
extern KeyHookRecord gAccelHook;

void Mex_LocalizeActionNames(ActionSection& section, const char* context);
