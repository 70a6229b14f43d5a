// A setting that could not be read as the window opened: written only once the user changes it.
#include "foundation/setting_stand_in.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kShown = -1;

TEST(SettingStandIn, HoldsBackTheShownValueUntilItChangesAndThenNoLonger) {
  const struct {
    const char* name;
    bool read;
    std::vector<int> values;  // Each as a save finds it.
    std::vector<bool> written;
  } cases[] = {
      {"read", true, {kShown, 7, kShown}, {true, true, true}},
      {"unchanged", false, {kShown, kShown}, {false, false}},
      {"changed and changed back", false, {kShown, 7, kShown}, {false, true, true}},
  };
  for (const auto& [name, read, values, written] : cases) {
    SCOPED_TRACE(name);
    SettingStandIn<int> standIn;
    standIn.Note(read, kShown);
    std::vector<bool> allowed;
    for (const int value : values) allowed.push_back(standIn.Allows(value));
    EXPECT_EQ(allowed, written);
  }
}

}  // namespace
