/*
 * Checks which earlier searches a new one replaces: "drumset" displaces "drum", three letters
 * shorter, but "drumsets" leaves it.
 */
#include "explorer/window/recent_searches.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(RecentSearches, NearDuplicatesGiveWay) {
  const struct {
    Texts before;
    const char* text;
    Texts after;
  } kCases[] = {
      {{"drums"}, "drum", {"drum"}},
      {{"bass", "Kick", "kicks"}, "kick", {"kick", "bass"}},
      {{"drum"}, "drumset", {"drumset"}},
      {{"drum"}, "drumsets", {"drumsets", "drum"}},
      {{"abc"}, "abd", {"abd", "abc"}},
      {{"ab"}, "abc", {"abc", "ab"}},  // A short text can only come from the settings.
      {{"abc"}, "ab", {"abc"}},
  };
  // Copied, because the call edits the list in place. It returns true just when the text was taken
  // to the front.
  for (auto [searches, text, after] : kCases) {
    EXPECT_EQ(Explorer_RememberSearch(searches, text), after.front() == text) << text;
    EXPECT_EQ(searches, after) << text;
  }
}

}  // namespace
