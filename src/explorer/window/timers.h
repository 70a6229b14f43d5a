// What the window does later, or again and again.
#pragma once

#include "host_api/window_ids.h"

// Starts the timers that run for as long as the window exists.
void Explorer_StartTimers();
// One tick, also when the timer does not run.
void Explorer_OnTimer(Timer timer);
