// When a running scan lets the view show the results so far of the database that it shows. A
// refresh sorts the whole list, so the pause after one grows with the list, or the scan would be
// quadratic.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

class RefreshPace {
 public:
  using Milliseconds = std::chrono::milliseconds;

  // As the job's dialog opens: the first refresh waits for the shortest pause.
  void StartClock(Milliseconds now) { next_ = now + kShortestPause; }
  // The results that a database begins with are nothing new.
  void StartTask(size_t resultCount) { countShown_ = resultCount; }

  // True when there are new results and the pause is over; the next pause starts then.
  bool IsDue(Milliseconds now, size_t resultCount) {
    if (now <= next_ || resultCount == countShown_) return false;
    countShown_ = resultCount;
    next_ = now + std::max(kShortestPause, Milliseconds(resultCount / kResultsPerPauseMs));
    return true;
  }

 private:
  static constexpr Milliseconds kShortestPause{2000};
  static constexpr size_t kResultsPerPauseMs = 4;

  Milliseconds next_{0};
  size_t countShown_ = 0;
};
