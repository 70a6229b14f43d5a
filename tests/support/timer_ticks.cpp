/*
 * Hooks the thread's message retrieval and counts the WM_TIMER messages of one window and timer
 * id. A hook procedure gets no context argument, so it shares one global record with the class.
 */
#include "tests/support/timer_ticks.h"

#include <stdexcept>

namespace test {
namespace {

struct Watched {
  HWND window = nullptr;
  UINT_PTR timer = 0;
  int count = 0;
};
Watched gWatched;

LRESULT CALLBACK CountTick(int code, WPARAM removal, LPARAM lParam) {
  const auto& message = *reinterpret_cast<const MSG*>(lParam);
  // A message that is only peeked at stays queued and comes by again; PM_REMOVE counts it once.
  if (code == HC_ACTION && removal == PM_REMOVE && message.message == WM_TIMER &&
      message.hwnd == gWatched.window && message.wParam == gWatched.timer) {
    ++gWatched.count;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace

TimerTicks::TimerTicks(HWND window, Timer timer)
    : hook_(SetWindowsHookExW(WH_GETMESSAGE, CountTick, nullptr, GetCurrentThreadId())) {
  if (!hook_) throw std::runtime_error("Cannot watch the timers");
  gWatched = {window, static_cast<UINT_PTR>(Id(timer)), 0};
}

TimerTicks::~TimerTicks() {
  UnhookWindowsHookEx(hook_);
}

int TimerTicks::Count() const {
  return gWatched.count;
}

}  // namespace test
