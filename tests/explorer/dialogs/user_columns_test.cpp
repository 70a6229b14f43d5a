// Adding user columns through dialog 136, and deleting them from the header's menu.
#include <commctrl.h>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kFirstUserColumn = 25;
constexpr int kReadOnly = 0;

class UserColumns : public ExplorerSession {
 protected:
  static void Fill(HWND dialog, const char* key, const char* description, int type) {
    SetDlgItemTextA(dialog, Id(AddColumnControl::Key), key);
    SetDlgItemTextA(dialog, Id(AddColumnControl::Description), description);
    SendDlgItemMessageA(dialog, Id(AddColumnControl::Type), CB_SETCURSEL, type, 0);
  }
};

TEST_F(UserColumns, AReadOnlyKeyNeedsASchemeAndIsStored) {
  Start();
  bool refused = false;
  User().ActInDialog(Id(Dialog::AddColumn), [&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), "Add Metadata Column");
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
    Fill(dialog, "Mood", "   ", 1);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    refused = IsWindow(dialog);
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::AddUserColumn);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadSetting("user0_key"), "");
}

TEST_F(UserColumns, DeletingOneMovesTheNextOnesUp) {
  for (const auto& [index, key] : {std::pair{0, "A:A"}, {1, "B:B"}, {2, "C:C"}}) {
    const std::string prefix = "user" + std::to_string(index);
    WriteSetting(prefix + "_key", key);
    WriteSetting(prefix + "_desc", key);
    WriteSetting(prefix + "_flags", "0");
  }
  Start();
  OpenHeaderMenu("Delete user column > B:B");
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("user1_key") == "C:C"; }));
  EXPECT_EQ(ReadSetting("user0_key"), "A:A");
  EXPECT_EQ(ReadSetting("user2_key"), "");
  EXPECT_EQ(ReadSetting("user2_desc"), "");
}

}  // namespace
