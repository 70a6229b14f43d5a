// What the window takes from its settings as it opens: its place, the sort, the user columns, the
// fade length and the toolbar.
#include <commctrl.h>

#include <map>
#include <optional>
#include <string>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

using Settings = std::map<std::string, std::string>;

class WindowStart : public ExplorerSession {
 protected:
  void StartWith(const Settings& settings) {
    for (const auto& [key, value] : settings) WriteSetting(key, value);
    Start();
  }

  RECT WindowRect() const {
    RECT rect{};
    GetWindowRect(Window(), &rect);
    return rect;
  }

  int ColumnCount() const { return Header_GetItemCount(ListView_GetHeader(List())); }

  // In the window's client coordinates.
  RECT ControlRect(Control control) const {
    RECT rect{};
    const HWND item = GetDlgItem(Window(), Id(control));
    GetWindowRect(item, &rect);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // The fade length as the fade dialog shows it, in milliseconds.
  std::string ShownFadeLength() {
    std::string shown;
    User().ActInDialog(Id(Dialog::FadeSettings), [&shown](HWND dialog) {
      char text[64] = "";
      GetDlgItemTextA(dialog, Id(FadeControl::Length), text, sizeof text);
      shown = text;
      test::ClickDialogButton(dialog, IDCANCEL);
    });
    Run(Command::FadeSettings);
    return shown;
  }
};

struct StoredPlace {
  const char* x;
  const char* y;
  const char* width;
  const char* height;
  std::optional<RECT> expected;  // None where the window stays where Windows put it.
};

// One module lifetime each: a later window of the same lifetime takes the place of the last.
class StoredPlaces : public WindowStart, public testing::WithParamInterface<StoredPlace> {};

TEST_P(StoredPlaces, AFloatingWindowTakesItsStoredRectangleOnlyWhenThatIsNotEmpty) {
  const StoredPlace& place = GetParam();
  StartWith({{"window_x", place.x},
             {"window_y", place.y},
             {"window_w", place.width},
             {"window_h", place.height}});
  const RECT rect = WindowRect();
  const size_t corrections = Host().CallsOf("EnsureNotCompletelyOffscreen").size();
  if (place.expected) {
    EXPECT_TRUE(EqualRect(&rect, &*place.expected));
    EXPECT_EQ(corrections, 1u) << "a stored rectangle is brought back on screen";
  } else {
    EXPECT_EQ(corrections, 0u);
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_FALSE(rect.left == 100 && rect.top == 100);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowStart, StoredPlaces,
                         testing::Values(StoredPlace{"-1", "-1", "0", "600", std::nullopt},
                                         StoredPlace{"100", "100", "0", "600", std::nullopt},
                                         StoredPlace{"120", "130", "800", "500",
                                                     RECT{120, 130, 920, 630}}));

TEST_F(WindowStart, TheStoredSortGivesTheColumnAndTheDirectionOfTheArrow) {
  const struct {
    const char* stored;
    const char* column;
    const char* direction;
  } cases[] = {{"0", "-1", "1"}, {"-3", "2", "-1"}, {"5", "4", "1"}};
  for (const auto& [stored, column, direction] : cases) {
    SCOPED_TRACE(stored);
    StartWith({{"sort", stored}});
    const auto arrows = Host().CallsOf("ListView_SetHeaderSortArrow");
    ASSERT_FALSE(arrows.empty());
    EXPECT_EQ(arrows.back().arguments.at(1), column);
    EXPECT_EQ(arrows.back().arguments.at(2), direction);
    Stop();
    Host().ClearCalls();
  }
}

TEST_F(WindowStart, UserColumnsLoadUpToTheFirstWithoutAKeyOrADescription) {
  const Settings second = {{"user1_key", "B:B"}, {"user1_desc", "B"}, {"user1_flags", "0"}};
  const struct {
    Settings first;
    int userColumns;
  } cases[] = {
      {{{"user0_key", ""}, {"user0_desc", "A"}}, 0},
      {{{"user0_key", "A:A"}, {"user0_desc", ""}}, 0},
      {{{"user0_key", "A:A"}, {"user0_desc", "A"}}, 2},
  };
  for (const auto& [first, userColumns] : cases) {
    SCOPED_TRACE(userColumns);
    for (const auto& [key, value] : second) WriteSetting(key, value);
    StartWith(first);
    EXPECT_EQ(ColumnCount(), 25 + userColumns);
    Stop();
  }
}

TEST_F(WindowStart, AStoredFadeLengthIsKeptBetweenNoneAndTenSeconds) {
  const struct {
    std::optional<std::string> stored;
    const char* shown;
  } cases[] = {{std::nullopt, "0"}, {"0.3", "300"}, {"25", "10000"}, {"-1", "0"}, {"nan", "0"}};
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored.value_or("none"));
    if (stored) WriteSetting("xfade", *stored);
    Start();
    EXPECT_EQ(ShownFadeLength(), shown);
    Stop();
  }
}

TEST_F(WindowStart, WithTheToolbarHiddenTheTopRowStaysAtTheTop) {
  constexpr int kToolbarHeight = 40;
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    StartWith({{"layout", hidden ? "2" : "0"}});
    const HWND toolbar = GetDlgItem(Window(), Id(Control::Toolbar));
    EXPECT_EQ(toolbar == nullptr, hidden);
    EXPECT_EQ(ControlRect(Control::PathBox).top < kToolbarHeight, hidden);
    Stop();
  }
}

}  // namespace
