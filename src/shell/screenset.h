// The window's part in the host's screen sets: stored arrangements of windows.
#pragma once

#include "host_api/plugin.h"

ScreensetCallback Mex_ScreensetCallback;
