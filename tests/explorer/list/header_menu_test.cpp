// The menu of the file list's column header: the column under the pointer, and the far-left and
// show-or-hide items.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kBuiltinColumns = 25;
constexpr int kFileColumn = 0;
constexpr int kTitleColumn = 4;
constexpr int kArtistColumn = 5;
constexpr char kFarLeftItem[] = "Move column to far left: ";
constexpr char kFarLeftSubmenu[] = "Move column to far left > ";

class HeaderMenu : public ExplorerSession {
 protected:
  // The choices of the menu opened last, or none if no menu has been opened yet.
  std::vector<std::string> LastMenu() {
    const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
    return menus.empty() ? std::vector<std::string>{} : menus.back().choices;
  }

  static long StartingWith(const std::vector<std::string>& choices, const std::string& prefix) {
    return std::ranges::count_if(
        choices, [&prefix](const std::string& choice) { return choice.starts_with(prefix); });
  }

  int LeftmostColumn() const {
    // ListView_GetColumnOrderArray fills as many entries as it is told, so the header's own count
    // sizes the array. Entry 0 is the index of the column shown leftmost.
    std::vector<int> order(Header_GetItemCount(ListView_GetHeader(List())));
    ListView_GetColumnOrderArray(List(), order.size(), order.data());
    return order.front();
  }

  // The middle of the column's header, from the header's left edge.
  int MiddleOf(int column) const {
    // Takes the column's index, not its place on the screen, so the result stays right after
    // columns have been moved.
    RECT item = {};
    Header_GetItemRect(ListView_GetHeader(List()), column, &item);
    return (item.left + item.right) / 2;
  }
};

TEST_F(HeaderMenu, TheColumnUnderThePointerCanBeMovedToTheFarLeft) {
  // colN_order names the column at place N, so Artist comes first and Title second. Title must not
  // start at the far left, or moving it there would show nothing.
  WriteSetting("col0_order", std::to_string(kArtistColumn));
  WriteSetting("col1_order", std::to_string(kTitleColumn));
  WriteWave("a.wav");
  Start();
  GoTo(files_.Path(), 1);
  ASSERT_EQ(LeftmostColumn(), kArtistColumn);

  OpenHeaderMenu("Move column to far left: Title", MiddleOf(kTitleColumn));
  const std::vector<std::string> choices = LastMenu();
  EXPECT_EQ(StartingWith(choices, kFarLeftItem), 1);
  EXPECT_EQ(StartingWith(choices, kFarLeftSubmenu), 0);
  EXPECT_EQ(LeftmostColumn(), kTitleColumn);

  // Title has pushed Artist to the right, so its middle is measured anew.
  OpenHeaderMenu("", MiddleOf(kArtistColumn));
  EXPECT_EQ(StartingWith(LastMenu(), std::string(kFarLeftItem) + "Artist"), 1);
}

TEST_F(HeaderMenu, BesideTheColumnsEveryBuiltInOneIsOfferedAndAShownColumnGetsFiftyPixels) {
  // A stored width of 0 hides a column. With all but File hidden, there is room in the header to
  // the right of the columns.
  for (int column = 0; column < kBuiltinColumns; ++column) {
    if (column != kFileColumn) WriteSetting("col" + std::to_string(column), "0");
  }
  WriteSetting("col0_order", std::to_string(kFileColumn));
  WriteWave("a.wav");
  Start();
  GoTo(files_.Path(), 1);
  RECT file = {};
  Header_GetItemRect(ListView_GetHeader(List()), kFileColumn, &file);
  RECT list = {};
  GetClientRect(List(), &list);
  ASSERT_LT(file.right + 20, list.right) << "no room beside the columns";

  OpenHeaderMenu("Show/hide column > Artist", file.right + 10);
  const std::vector<std::string> choices = LastMenu();
  EXPECT_EQ(StartingWith(choices, kFarLeftItem), 0);
  // All 25 are offered, the hidden ones and File itself included.
  EXPECT_EQ(StartingWith(choices, kFarLeftSubmenu), kBuiltinColumns);
  EXPECT_EQ(ListView_GetColumnWidth(List(), kArtistColumn), 50);
  EXPECT_EQ(ReadSetting("col5"), "50");

  // Artist is now 50 pixels wide, so the columns end at file.right + 50. The earlier offset of 10
  // would hit Artist, while 60 is again beside the columns.
  OpenHeaderMenu(std::string(kFarLeftSubmenu) + "Title", file.right + 60);
  EXPECT_EQ(LeftmostColumn(), kTitleColumn);
}

}  // namespace
