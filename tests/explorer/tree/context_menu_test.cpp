// The context menus of the window's controls outside the folder tree and the file list.
#include <windows.h>

#include <string>
#include <vector>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

// Sends the window a context menu request for one control after another and identifies the menu
// that opens by its first item. Each row of the table becomes a test of its own with a fresh
// session, and the scripted user records the menu and its choices. The volume label stands for a
// control that gets the general menu.
constexpr char kPitchMenu[] = "Preserve pitch when tempo-matching or changing play rate";
constexpr char kSearchMenu[] = "Search fields:";
constexpr char kPositionMenu[] =
    "Display preview position in beats for audio files, using embedded or estimated tempo";
constexpr char kGeneralMenu[] = "Create new database from current folder";

struct ClickedControl {
  const char* name;
  Control control;
  bool inner;  // The click lands in the control's own child window.
  const char* firstItem;
};

const ClickedControl kClicks[] = {
    {"PitchLabel", Control::PitchLabel, false, kPitchMenu},
    {"PitchKnob", Control::PitchKnob, false, kPitchMenu},
    {"RateField", Control::RateField, false, kPitchMenu},
    {"SearchField", Control::SearchBox, true, kSearchMenu},
    {"PositionText", Control::PositionText, false, kPositionMenu},
    {"SelectionEnd", Control::SelectionEnd, false, kPositionMenu},
    {"VolumeLabel", Control::VolumeLabel, false, kGeneralMenu},
};

class ContextMenu : public ExplorerSession, public testing::WithParamInterface<ClickedControl> {};

TEST_P(ContextMenu, DependsOnTheControlClicked) {
  Start();
  HWND clicked = GetDlgItem(Window(), Id(GetParam().control));
  ASSERT_NE(clicked, nullptr);
  // The message names the window under the mouse, which for the search box is its child and not
  // the dialog item itself.
  if (GetParam().inner) clicked = GetWindow(clicked, GW_CHILD);
  ASSERT_NE(clicked, nullptr);
  RECT bounds = {};
  GetWindowRect(clicked, &bounds);

  // WM_CONTEXTMENU takes screen coordinates, which GetWindowRect already gives, so the centre
  // needs no conversion.
  SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(clicked),
               MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
  const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
  // Both assertions guard the access below: indexing or calling front on an empty vector is
  // undefined.
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_FALSE(menus[0].choices.empty());
  EXPECT_EQ(menus[0].choices.front(), GetParam().firstItem);
}

// The row's name becomes the test's suffix, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Controls, ContextMenu, testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
