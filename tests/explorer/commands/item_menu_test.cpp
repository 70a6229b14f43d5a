// The file list's menu: which entries it is for, and the commands that it carries out itself.
#include "tests/explorer/commands/explorer_session.h"

namespace {

// Picks entries from the menu of a file row and checks what they leave behind: in the settings, in
// the database's list and on disk. The selection is made first, and the menu is then opened on one
// of its rows.
class ItemMenu : public ExplorerSession {};

TEST_F(ItemMenu, AMixedSelectionIsServedAsItsFolders) {
  files_.MakeFolder("sub");
  WriteWave("a.wav");
  WriteWave("b.wav");
  Start();
  GoTo(files_.Path(), 3);
  Select({"sub", "a.wav", "b.wav"});

  OpenItemMenu(RowOf("a.wav"), "Add to shortcut list");
  std::vector<std::string> added;
  // Only shortcuts below the test's folder are counted, so others in the settings do not matter.
  // The menu was opened on a.wav, yet just the folder may turn up.
  for (int i = 0; i < std::stoi(ReadSetting("NbShortcuts")); ++i) {
    const std::string target = ReadSetting("Shortcut" + std::to_string(i));
    if (target.starts_with(files_.Path())) added.push_back(target);
  }
  EXPECT_EQ(added, std::vector<std::string>{files_.Path("sub")});
}

TEST_F(ItemMenu, RemovingItemsFromADatabaseLeavesTheFiles) {
  const std::string a = WriteWave("a.wav");
  const std::string b = WriteWave("b.wav");
  const std::string list =
      AddDatabase("db", "FILE \"" + a + "\" 1 0 1 0\nDATA T:Mine\nFILE \"" + b + "\" 1 0 1 0\n");
  Start();
  GoTo(list, 2);
  Select({"a.wav"});

  OpenItemMenu(RowOf("a.wav"), "Remove items from database");
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 1; }));
  // Comparing the whole list also catches a DATA line of a.wav left behind without its FILE line.
  EXPECT_EQ(ReadLines(list), "FILE " + b + " 1 0 1 0\n");
  EXPECT_EQ(files_.List(), (std::vector<std::string>{"a.wav", "b.wav"}));
}

}  // namespace
