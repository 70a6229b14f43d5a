// The file list's columns: what the stored layout gives the control, and what the control's layout
// leaves in the settings.
#include <commctrl.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "host_api/commands.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

// Prepares column settings, starts the explorer window, reads widths and order from the live list
// control, then checks which layout keys remain in the settings. Settings go in before Start, and
// except after a Shift-click the stored layout is read once Stop has returned, because closing is
// what writes it. A width key survives only for a width off its default, so an untouched list must
// leave no key at all.
constexpr int kBuiltinColumns = 25;
constexpr int kTrackNumberColumn = 22;
// The index is the position from the left and the value is the column: entry 9 is 22, so Track #
// stands tenth.
const std::vector<int> kResetOrder = {14, 15, 0,  1,  2,  3,  4,  5,  6,  22, 7,  8, 9,
                                      10, 11, 12, 24, 13, 19, 17, 16, 20, 18, 21, 23};

class ListColumns : public ExplorerSession {
 protected:
  int ColumnCount() const { return Header_GetItemCount(ListView_GetHeader(List())); }
  int Width(int column) const { return ListView_GetColumnWidth(List(), column); }

  std::vector<int> Order() const {
    std::vector<int> order(ColumnCount());
    ListView_GetColumnOrderArray(List(), order.size(), order.data());
    return order;
  }

  // Every width and order key that is present, for the columns that could be there.
  std::map<std::string, std::string> StoredLayout() const {
    std::map<std::string, std::string> stored;
    // Runs to index 29, past the user columns 25 to 27 that a test adds, so a stale key such as
    // col28 is noticed too.
    for (int i = 0; i <= kBuiltinColumns + 4; ++i) {
      for (const std::string& key :
           {"col" + std::to_string(i), "col" + std::to_string(i) + "_order"}) {
        // An empty value counts as no key, so the maps compared by the tests hold only keys with
        // text.
        if (const std::string value = ReadSetting(key); !value.empty()) stored[key] = value;
      }
    }
    return stored;
  }

  static std::vector<int> IndexOrder(int count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
  }

  // LVN_COLUMNCLICK carries no modifier keys, so Shift is really pressed and the notification is
  // sent while it is down.
  void ShiftClickHeader(int column) {
    INPUT shift = {};
    shift.type = INPUT_KEYBOARD;
    shift.ki.wVk = VK_SHIFT;
    SendInput(1, &shift, sizeof shift);
    // Injected input takes effect asynchronously. The top bit of the state means the key is down,
    // which makes the SHORT negative.
    PumpUntil([] { return GetAsyncKeyState(VK_SHIFT) < 0; });
    NMLISTVIEW click = {};
    click.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)),
                 static_cast<UINT>(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(Window(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    shift.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &shift, sizeof shift);
    // Returning before the release has arrived could leave Shift down for the steps that follow.
    PumpUntil([] { return GetAsyncKeyState(VK_SHIFT) >= 0; });
  }
};

TEST_F(ListColumns, AListAtItsDefaultsStoresNothing) {
  WriteSetting("col25", "77");  // Left behind by a deleted user column.
  Start();
  ASSERT_EQ(ColumnCount(), kBuiltinColumns);
  EXPECT_EQ(Order(), IndexOrder(kBuiltinColumns)) << "a first start is in index order";
  EXPECT_EQ(Width(0), 300);
  EXPECT_EQ(Width(3), 70);
  EXPECT_EQ(Width(kTrackNumberColumn), 0);

  // The built-in columns end at index 24, so the close has to drop the stale col25 as well.
  Stop();
  EXPECT_EQ(StoredLayout(), (std::map<std::string, std::string>{}));
}

TEST_F(ListColumns, StoredWidthsAreShownAndOnlyThoseOffTheirDefaultsWrittenBack) {
  const struct {
    int column;
    const char* stored;
    int shown;
    const char* storedAfterClose;  // Empty for none.
  } cases[] = {
      {1, "0", 0, "0"},                             // A hidden column other than Track #.
      {4, "100", 100, ""},    {5, "wide", 70, ""},  // A damaged width falls back to the default.
      {9, "120", 120, "120"}, {kTrackNumberColumn, "60", 60, "60"},
  };
  for (const auto& c : cases) WriteSetting("col" + std::to_string(c.column), c.stored);
  Start();
  for (const auto& c : cases) EXPECT_EQ(Width(c.column), c.shown) << c.column;

  Stop();
  // Column 4 is shown at its stored 100 yet loses its key, since 100 is its default; the damaged
  // width of column 5 is removed too.
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSetting("col" + std::to_string(c.column)), c.storedAfterClose) << c.column;
  }
}

TEST_F(ListColumns, AResetShowsTheDefaultOrderAndTheCloseStoresIt) {
  // Both widths are off their defaults, 80 and 0, so the reset has something to undo.
  WriteSetting("col1", "0");
  WriteSetting("col22", "60");
  Start();
  Run(Command::ResetColumns);
  EXPECT_EQ(Order(), kResetOrder);
  EXPECT_EQ(Width(1), 80);
  EXPECT_EQ(Width(kTrackNumberColumn), 0);

  Stop();
  std::map<std::string, std::string> expected;
  for (int position = 0; position < kBuiltinColumns; ++position) {
    // The key names the position and the value the column: col0_order is 14 and col9_order is 22.
    expected["col" + std::to_string(position) + "_order"] = std::to_string(kResetOrder[position]);
  }
  EXPECT_EQ(StoredLayout(), expected) << "a hidden Track # stores no width";
}

TEST_F(ListColumns, AShiftClickShowsAHiddenColumnStoresItAndMovesItToTheFront) {
  Start();
  ShiftClickHeader(kTrackNumberColumn);
  EXPECT_EQ(Width(kTrackNumberColumn), 50);
  // Read while the window is still open: the width is written at the click itself, and no order
  // key accompanies it although the column moves.
  EXPECT_EQ(StoredLayout(), (std::map<std::string, std::string>{{"col22", "50"}}))
      << "stored with the order it had";
  std::vector<int> expected = IndexOrder(kBuiltinColumns);
  // Taken out before it is put in front, so the column appears once: 22, 0, 1 and so on to 21,
  // then 23, 24.
  std::erase(expected, kTrackNumberColumn);
  expected.insert(expected.begin(), kTrackNumberColumn);
  EXPECT_EQ(Order(), expected);
  EXPECT_EQ(ReadSetting("sort"), "") << "a Shift-click does not sort";
}

TEST_F(ListColumns, UserColumnsComeAfterTheBuiltInOnes) {
  for (int i = 0; i < 3; ++i) {
    WriteSetting("user" + std::to_string(i) + "_key", "Key" + std::to_string(i));
    WriteSetting("user" + std::to_string(i) + "_desc", "Column " + std::to_string(i));
  }
  // Three user columns take indexes 25 to 27, so 28 is the first index without a column and its
  // key must be gone after the close.
  WriteSetting("col28", "33");
  Start();
  ASSERT_EQ(ColumnCount(), kBuiltinColumns + 3);
  EXPECT_EQ(Order(), IndexOrder(kBuiltinColumns + 3));
  for (int column = kBuiltinColumns; column < kBuiltinColumns + 3; ++column) {
    EXPECT_EQ(Width(column), 50) << column;
  }
  Stop();
  EXPECT_EQ(StoredLayout(), (std::map<std::string, std::string>{}));
}

}  // namespace
