#include <gtest/gtest.h>

#include <cstdint>

#include "explorer/dialogs/date_format.h"

namespace {

// The last second that every time zone can show, early in the year 3001. No file system here
// takes such a time, so it is tried on the formatting alone.
constexpr int64_t kLatestTime = 32'535'244'798;

TEST(FileTime, IsShownOnlyBetweenTheFirstAndTheLatestSecond) {
  const struct {
    int64_t seconds;
    bool shown;
  } cases[] = {
      {-1, false}, {0, false}, {1, true}, {kLatestTime, true}, {kLatestTime + 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!Explorer_FormatFileTime(c.seconds).empty(), c.shown) << c.seconds;
  }
}

}  // namespace
