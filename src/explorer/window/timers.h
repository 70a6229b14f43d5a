// What the window does later, or again and again.
#pragma once

#include "host_api/window_ids.h"

// The end of a preview has selected the next file, which is to play even without auto-play. The
// list's selection tick clears it.
inline bool gAutoAdvancePending = false;

// While above zero, a change of the shown list file is not acted on.
inline int gMetadataWriteGuard = 0;

// Starts the timers that run for as long as the window exists.
void Explorer_StartTimers();
// One tick, also when the timer does not run.
void Explorer_OnTimer(Timer timer);
