// Adding user columns through dialog 136, and deleting them from the header's menu.
#include <commctrl.h>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kFirstUserColumn = 25;
constexpr int kReadOnly = 0;
// The header menu's "Delete" item of the first user column.
constexpr int kDeleteFirstUserColumn = 300;

class UserColumns : public ExplorerSession {
 protected:
  static void Fill(HWND dialog, const char* key, const char* description, int type) {
    SetDlgItemTextA(dialog, Id(AddColumnControl::Key), key);
    SetDlgItemTextA(dialog, Id(AddColumnControl::Description), description);
    SendDlgItemMessageA(dialog, Id(AddColumnControl::Type), CB_SETCURSEL, type, 0);
  }

  void OpenHeaderMenu(int pickedId) {
    RECT header = {};
    GetWindowRect(ListView_GetHeader(List()), &header);
    PickFromNextMenu(pickedId);
    SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()),
                 MAKELPARAM(header.left + 20, (header.top + header.bottom) / 2));
  }
};

TEST_F(UserColumns, AReadOnlyKeyNeedsASchemeAndIsStored) {
  Start();
  bool refused = false;
  onDialog = [&](HWND dialog, const std::string& title) {
    EXPECT_EQ(title, "Add Metadata Column");
    Fill(dialog, "TSRC", "ISRC", kReadOnly);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    refused = IsWindow(dialog);
    Fill(dialog, "ID3:TSRC", "ISRC", kReadOnly);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  };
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
  onDialog = [&](HWND dialog, const std::string&) {
    Fill(dialog, "Mood", "   ", 1);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    refused = IsWindow(dialog);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  };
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
  OpenHeaderMenu(kDeleteFirstUserColumn + 1);
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("user1_key") == "C:C"; }));
  EXPECT_EQ(ReadSetting("user0_key"), "A:A");
  EXPECT_EQ(ReadSetting("user2_key"), "");
  EXPECT_EQ(ReadSetting("user2_desc"), "");
}

}  // namespace
