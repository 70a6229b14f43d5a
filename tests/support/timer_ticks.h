// Counts the ticks of one timer of a window as they leave the queue, whichever loop takes them,
// so that a test can wait until the timer has had its turn. One counter at a time.
#pragma once

#include <windows.h>

#include "host_api/window_ids.h"

namespace test {

class TimerTicks {
 public:
  TimerTicks(HWND window, Timer timer);
  TimerTicks(const TimerTicks&) = delete;
  TimerTicks& operator=(const TimerTicks&) = delete;
  ~TimerTicks();

  int Count() const;
  // A turn of the timer began twice, so one has run whole since the counter was made.
  bool RanWhole() const { return Count() >= 2; }

 private:
  HHOOK hook_ = nullptr;
};

}  // namespace test
