// The host's action list: a modeless window over the main window that shows the actions of one
// section, with their default keys and states, and runs the chosen one.
#pragma once

#include <windows.h>

#include "host_api/plugin.h"

namespace host {

// Lists a section's actions with their keys and states, and runs them in `target`. A null section
// closes the list that was opened for `target`.
void ShowActionList(ActionSection* section, HWND target);

}  // namespace host
