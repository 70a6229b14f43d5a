// How often a running scan lets the view show what it found: never before the first pause is
// over, never without new results, and after a pause that grows with the list.
#include "library/refresh_pace.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace std::chrono_literals;

TEST(RefreshPace, WaitsForNewResultsAndAPauseThatGrowsWithTheList) {
  RefreshPace pace;
  pace.StartClock(0ms);
  pace.StartTask(3);  // The entries that the database held already are nothing new.
  EXPECT_FALSE(pace.IsDue(2000ms, 5)) << "the first pause is not over";
  EXPECT_FALSE(pace.IsDue(2001ms, 3)) << "nothing new";

  // The results at a refresh, and the pause after it.
  const std::pair<size_t, std::chrono::milliseconds> pauses[] = {
      {5, 2000ms}, {4000, 2000ms}, {50000, 12500ms}};
  std::chrono::milliseconds now = 2001ms;
  for (const auto& [results, pause] : pauses) {
    ASSERT_TRUE(pace.IsDue(now, results)) << results;
    now += pause;
    EXPECT_FALSE(pace.IsDue(now, results + 1)) << results;
    now += 1ms;
  }
}

}  // namespace
