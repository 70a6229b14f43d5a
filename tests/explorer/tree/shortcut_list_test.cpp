// The shortcut list: the tree's roots as the stored settings and the database folder give them,
// and what a change writes back.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "host_api/commands.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

struct StoredList {
  const char* name;
  std::map<std::string, std::string> settings;
  std::vector<std::string> databases;
  std::vector<std::string> roots;
};

const StoredList kStoredLists[] = {
    {"NoSettings",
     {},
     {"Drums.TervoxFileList", "Other.tervoxfilelist"},
     {"<Track Templates>", "<Project Directory>", "My Computer", "Desktop", "My Documents",
      "DB: Drums"}},
    {"CountIsNoNumber",
     {{"NbShortcuts", "many"}},
     {"Drums.TervoxFileList"},
     {"<Track Templates>", "<Project Directory>", "My Computer", "Desktop", "My Documents",
      "DB: Drums"}},
    {"PermanentRootsRepairedInFront",
     {{"NbShortcuts", "2"}, {"Shortcut0", "C:\\Nowhere\\A"}, {"Shortcut1", "D:\\B"}},
     {"Drums.TervoxFileList"},
     {"<Project Directory>", "<Track Templates>", "A", "B", "DB: Drums"}},
    {"StoredInAnyCaseAndSkipped",
     {{"NbShortcuts", "4"},
      {"Shortcut0", "C:\\"},
      {"Shortcut1", "<project directory>"},
      {"Shortcut2", ""},
      {"ShortcutT2", "Ghost"},
      {"Shortcut3", "named.tervoxfilelist"},
      {"ShortcutT3", "Mine"}},
     {"Named.TervoxFileList", "Drums.TervoxFileList"},
     {"<Track Templates>", "C:\\", "<project directory>", "Mine", "DB: Drums"}},
    {"NegativeCount",
     {{"NbShortcuts", "-3"}, {"Shortcut0", "C:\\Nowhere\\A"}},
     {"Drums.TervoxFileList"},
     {"<Project Directory>", "<Track Templates>", "DB: Drums"}},
    // Read unbounded, the count would keep the window from opening for hours.
    {"HugeCount",
     {{"NbShortcuts", "2000000000"}, {"Shortcut0", "C:\\Nowhere\\A"}},
     {"Drums.TervoxFileList"},
     {"<Project Directory>", "<Track Templates>", "A", "DB: Drums"}},
};

class ShortcutLoad : public ExplorerSession, public testing::WithParamInterface<StoredList> {};

TEST_P(ShortcutLoad, GivesTheRoots) {
  for (const auto& [key, value] : GetParam().settings) WriteSetting(key, value);
  for (const std::string& name : GetParam().databases) Home().Write("MediaDB/" + name, "");
  Start();
  EXPECT_EQ(Labels(), GetParam().roots);
}

INSTANTIATE_TEST_SUITE_P(Settings, ShortcutLoad, testing::ValuesIn(kStoredLists),
                         [](const auto& info) { return std::string(info.param.name); });

class ShortcutList : public ExplorerSession {
 protected:
  void Rename(const std::string& label, const std::string& title) {
    gIntercepts.renameDialog = [title](const RenameDialogCall&) { return title; };
    const size_t dialogs = gIntercepts.renameDialogs.size();
    OpenTreeMenu(TreeItem(label), "Rename shortcut");
    EXPECT_TRUE(PumpUntil([&] { return gIntercepts.renameDialogs.size() > dialogs; }));
  }
};

TEST_F(ShortcutList, ATitleThatRepeatsTheDefaultNameIsNotStoredAndStaleKeysStay) {
  const std::string music = files_.MakeFolder("Music");
  const std::string b = files_.MakeFolder("B");
  const std::string c = files_.MakeFolder("C");
  WriteShortcuts({{music, "Songs"}, {b, ""}, {c, ""}});
  Start();
  ASSERT_EQ(Labels(), (std::vector<std::string>{"<Project Directory>", "<Track Templates>", "Songs",
                                                "B", "C"}));

  Rename("Songs", "Loops");
  EXPECT_EQ(ReadSetting("NbShortcuts"), "5");
  EXPECT_EQ(ReadSetting("Shortcut2"), music);
  EXPECT_EQ(ReadSetting("ShortcutT2"), "Loops");
  Rename("Loops", "Music");
  EXPECT_EQ(ReadSetting("ShortcutT2"), "");
  EXPECT_EQ(Label(TreeItems()[2]), "Music");

  OpenTreeMenu(TreeItem("B"), "Remove shortcut");
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("NbShortcuts") == "4"; }));
  EXPECT_EQ(ReadSetting("Shortcut3"), c);
  EXPECT_EQ(ReadSetting("Shortcut4"), c) << "a key past the count is left as it was";
}

}  // namespace
