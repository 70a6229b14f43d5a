#pragma once

#include <windows.h>

#include "host_api/plugin.h"

namespace host {

// Lists a section's actions with their keys and states, and runs them in `target`. A null section
// closes the list that was opened for `target`.
void ShowActionList(ActionSection* section, HWND target);

}  // namespace host
