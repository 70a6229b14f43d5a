/*
 * Converts date formats with $ wildcards through a table of cases: shortened names, either letter
 * case, literal percent signs, and text that matches without a dollar sign.
 */
#include "explorer/dialogs/date_pattern.h"

#include <gtest/gtest.h>

TEST(DatePattern, TheLongestBeginningOfAWildcardWins) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"$date $hour:$minute 100%", "%Y-%m-%d %H:%M 100%%"},
      {"$datetime", "%Y-%m-%d %H:%M:%S"},
      {"$monthname/$month/$hour12/$year2", "%b/%m/%I/%y"},
      {"$mon $da $DAY", "%m %Y-%m-%d %d"},
      {"$y", "$y"},
      {"Undefined", "Un%cined"},
  };
  for (const auto& [format, pattern] : cases)
    EXPECT_EQ(Explorer_ConvertDateFormat(format), pattern);
}
