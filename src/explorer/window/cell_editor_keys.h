// The keys of the file list's cell editor.
#pragma once

#include <windows.h>

#include "host_api/plugin.h"

// For a keyboard message to the open editor.
KeyVerdict CellEdit_FilterKey(const MSG& message);
