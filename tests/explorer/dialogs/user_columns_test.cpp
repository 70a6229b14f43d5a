// Adding user columns through dialog 136, and reaching them through the header's menu.
#include <commctrl.h>

#include <string>
#include <vector>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

// User column n sits at index 25 + n, in the order of the numbered settings.
constexpr int kFirstUserColumn = 25;
constexpr int kReadOnly = 0;

class UserColumns : public ExplorerSession {
 protected:
  // Call it before Start, so that the columns exist when the explorer opens. The key doubles as
  // the description, which is the text the header menu's items are found by.
  void StoreReadOnlyColumns(const std::vector<std::string>& keys) {
    for (size_t index = 0; index < keys.size(); ++index) {
      const std::string prefix = "user" + std::to_string(index);
      WriteSetting(prefix + "_key", keys[index]);
      WriteSetting(prefix + "_desc", keys[index]);
      WriteSetting(prefix + "_flags", std::to_string(kReadOnly));
    }
  }

  // The type is an index into the combo box. CB_SETCURSEL does not notify the dialog of a change.
  static void Fill(HWND dialog, const char* key, const char* description, int type) {
    SetDlgItemTextA(dialog, Id(AddColumnControl::Key), key);
    SetDlgItemTextA(dialog, Id(AddColumnControl::Description), description);
    SendDlgItemMessageA(dialog, Id(AddColumnControl::Type), CB_SETCURSEL, type, 0);
  }

  // The column whose header shows a sort arrow; -1 for none.
  int SortArrowColumn() const {
    // Header items are addressed by column index, not by place on screen, so a moved column is
    // still found under its own number.
    const HWND header = ListView_GetHeader(List());
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
      HDITEMW item = {};
      item.mask = HDI_FORMAT;
      Header_GetItem(header, column, &item);
      if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) return column;
    }
    return -1;
  }
};

TEST_F(UserColumns, AReadOnlyKeyNeedsASchemeAndIsStored) {
  Start();
  bool refused = false;
  User().ActInDialog(Id(Dialog::AddColumn), [&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), "Add Metadata Column");
    // Only the second key has a scheme before a colon, and the settings read below must hold that
    // one.
    Fill(dialog, "TSRC", "ISRC", kReadOnly);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    refused = IsWindow(dialog);
    Fill(dialog, "ID3:TSRC", "ISRC", kReadOnly);
    test::ClickDialogButton(dialog, IDOK);
  });
  Run(Command::AddUserColumn);

  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadSetting("user0_key"), "ID3:TSRC");
  EXPECT_EQ(ReadSetting("user0_desc"), "ISRC");
  EXPECT_EQ(ReadSetting("user0_flags"), "0");
  EXPECT_EQ(ListView_GetColumnWidth(List(), kFirstUserColumn), 50);
}

TEST_F(UserColumns, BlankTextsAreRefused) {
  Start();
  bool refused = false;
  User().ActInDialog(Id(Dialog::AddColumn), [&](HWND dialog) {
    // Only the description is blank here: three spaces count as no text.
    Fill(dialog, "Mood", "   ", 1);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    refused = IsWindow(dialog);
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::AddUserColumn);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadSetting("user0_key"), "");
}

TEST_F(UserColumns, EachItemOfTheHeaderMenuReachesItsOwnUserColumn) {
  // The test acts on the second column, so a menu item that always reached the first would be
  // noticed.
  StoreReadOnlyColumns({"A:A", "B:B"});
  Start();
  std::string editedKey;
  User().ActInDialog(Id(Dialog::AddColumn), [&](HWND dialog) {
    editedKey = WindowText(GetDlgItem(dialog, Id(AddColumnControl::Key)));
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  OpenHeaderMenu("Edit user column > B:B");
  // The dialog may open after the menu call has returned, so wait until its key has been read.
  EXPECT_TRUE(PumpUntil([&] { return !editedKey.empty(); }));
  EXPECT_EQ(editedKey, "B:B");

  OpenHeaderMenu("Move user column to far left > B:B");
  // The array lists column indices from left to right. Moving B changes its place but not its
  // index, which is why the next step still finds it at 26.
  std::vector<int> order(Header_GetItemCount(ListView_GetHeader(List())));
  ListView_GetColumnOrderArray(List(), order.size(), order.data());
  EXPECT_EQ(order.front(), kFirstUserColumn + 1);

  OpenHeaderMenu("Show/hide user column > B:B");
  // A hidden column keeps its index and only shrinks to width 0. A stays at 50.
  EXPECT_EQ(ListView_GetColumnWidth(List(), kFirstUserColumn + 1), 0);
  EXPECT_EQ(ListView_GetColumnWidth(List(), kFirstUserColumn), 50);
}

TEST_F(UserColumns, DeletingOneMovesTheNextOnesUp) {
  StoreReadOnlyColumns({"A:A", "B:B", "C:C"});
  // The stored number counts columns from 1 and is negative for descending: C is column 25 + 2,
  // hence 28.
  WriteSetting("sort", "-28");  // Down by C.
  Start();
  ASSERT_EQ(SortArrowColumn(), kFirstUserColumn + 2);
  OpenHeaderMenu("Delete user column > B:B");
  // C's settings move from user2 to user1, and the slot left at the end must be emptied.
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("user1_key") == "C:C"; }));
  EXPECT_EQ(ReadSetting("user0_key"), "A:A");
  EXPECT_EQ(ReadSetting("user2_key"), "");
  EXPECT_EQ(ReadSetting("user2_desc"), "");
  // The sort column moves up with C, in use and as stored, and becomes the name's once C goes.
  EXPECT_EQ(ReadSetting("sort"), "-27");
  EXPECT_EQ(SortArrowColumn(), kFirstUserColumn + 1);
  OpenHeaderMenu("Delete user column > C:C");
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("user1_key").empty(); }));
  // The descending order is kept while the column falls back to number 1, the name at index 0.
  EXPECT_EQ(ReadSetting("sort"), "-1");
  EXPECT_EQ(SortArrowColumn(), 0);
}

}  // namespace
