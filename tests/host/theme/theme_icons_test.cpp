/*
 * Checks that the host has an icon for each name the module can ask for, lit just for the on
 * ending, and that joining a name and its ending respects the length limit.
 */
#include "host_api/theme_icons.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/theme/icons.h"

namespace {

TEST(ThemeIcons, HostDrawsEveryNameTheModuleAsksFor) {
  struct Form {
    std::string_view ending;
    bool lit;
  };
  constexpr Form kForms[] = {{"", false}, {kIconOffEnding, false}, {kIconOnEnding, true}};
  for (const std::string_view base : kModuleIcons) {
    for (const auto& [ending, lit] : kForms) {
      const std::string name = std::string(base).append(ending);
      const ThemeIcon* const icon = host::FindIcon(name);
      ASSERT_NE(icon, nullptr) << name;
      EXPECT_EQ(host::IsLit(*icon), lit) << name;
    }
  }
  EXPECT_NE(host::FindIcon(host::kCloseIcon), nullptr);
  EXPECT_EQ(host::FindIcon("gen_play_lit"), nullptr);
}

TEST(ThemeIcons, NamesJoinTheirEndingInPlace) {
  static constexpr ThemeIconName kRepeatOff(kRepeatIcon, kIconOffEnding);
  EXPECT_STREQ(kRepeatOff.c_str(), "gen_repeat_off");
  EXPECT_STREQ(ThemeIconName(kInsertIcon).c_str(), "toolbar_ex_insert_open");
  // The base alone is ten characters over the limit, so the result is cut to kLongestIconName and
  // nothing of the ending fits.
  const std::string tooLong(kLongestIconName + 10, 'x');
  EXPECT_EQ(std::string_view(ThemeIconName(tooLong, kIconOnEnding).c_str()).size(),
            kLongestIconName);
}

}  // namespace
