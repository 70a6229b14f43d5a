// The toolbar pictures that the module names for its actions, as the host asks for them.
#include "shell/hooks.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/module_window.h"
#include "host_api/commands.h"

namespace {

// Each row calls the function once, so a picture must depend only on the toolbar name, the command
// id and the state.
TEST(ToolbarIconMap, NamesThePictureOfEachStateOnTheModulesToolbarsOnly) {
  struct Case {
    Command command;
    // Only 1 gives the "on" picture in these rows: 0 and -1 both give "off". Insert has one
    // picture for both states.
    int32_t state;
    const char* expected;  // Null for none.
  };
  constexpr Case kCases[] = {
      {Command::AutoplayToggle, 1, "toolbar_ex_autoplay_on"},
      {Command::AutoplayToggle, 0, "toolbar_ex_autoplay_off"},
      {Command::AutoplayToggle, -1, "toolbar_ex_autoplay_off"},
      {Command::ShowInfoBox, 1, "toolbar_ex_properties_for_current_media_on"},
      {Command::PreservePitch, 0, "toolbar_ex_preserve_pitch_tempo_matching_off"},
      {Command::Dock, 1, "toolbar_dock_on"},
      {Command::Insert, 1, "toolbar_ex_insert_open"},
      {Command::Insert, 0, "toolbar_ex_insert_open"},
      {Command::PreviewPlay, 1, nullptr},
  };
  // The name is built from kModuleName, so renaming the module doesn't break the test.
  const std::string toolbar = std::string(kModuleName) + " toolbar";
  for (const auto& [command, state, expected] : kCases) {
    const char* const name = Mex_ToolbarIconMap(toolbar.c_str(), Id(command), state);
    // STREQ and a null check are separate because a null result means no picture.
    if (expected) {
      EXPECT_STREQ(name, expected) << Id(command) << " " << state;
    } else {
      EXPECT_EQ(name, nullptr) << Id(command);
    }
  }
  // A command that has a picture gets none on another toolbar, nor when the toolbar name is null.
  EXPECT_EQ(Mex_ToolbarIconMap("Main toolbar", Id(Command::AutoplayToggle), 1), nullptr);
  EXPECT_EQ(Mex_ToolbarIconMap(nullptr, Id(Command::AutoplayToggle), 1), nullptr);
}

}  // namespace
