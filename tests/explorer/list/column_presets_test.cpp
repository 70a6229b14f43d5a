// Column layouts saved as presets, loaded and deleted from the header's menu.
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kTitleColumn = 4;

class ColumnPresets : public ExplorerSession {};

TEST_F(ColumnPresets, APresetBringsBackTheLayoutItWasSavedFrom) {
  WriteWave("a.wav");
  Start();
  GoTo(files_.Path(), 1);
  const int width = ListView_GetColumnWidth(List(), kTitleColumn);

  gIntercepts.renameDialog = [](const RenameDialogCall& call) {
    EXPECT_EQ(call.label, "Preset name:");
    return std::string("Wide");
  };
  OpenHeaderMenu("Save column order preset...");
  EXPECT_EQ(ReadSetting("NbColPresets"), "1");
  EXPECT_EQ(ReadSetting("colPreset0_name"), "Wide");

  ListView_SetColumnWidth(List(), kTitleColumn, width + 123);
  OpenHeaderMenu("Load column order preset > Wide");
  EXPECT_EQ(ListView_GetColumnWidth(List(), kTitleColumn), width);

  OpenHeaderMenu("Delete column order preset > Wide");
  EXPECT_EQ(ReadSetting("NbColPresets"), "0");
  EXPECT_EQ(ReadSetting("colPreset0_name"), "");
}

// The menu leaves out presets without a name, the actions count them, and a save from the menu
// drops them and replaces a namesake of the same letter case in place.
TEST_F(ColumnPresets, UnnamedPresetsCountForTheActionsButNotInTheMenu) {
  const std::map<std::string, std::string> stored = {
      {"NbColPresets", "3"},
      {"colPreset0_name", ""},
      {"colPreset0", ""},
      {"colPreset1_name", "Narrow"},
      {"colPreset1", "0 300 1 80 2 165 3 70 4 33"},
      {"colPreset2_name", "narrow"},
      {"colPreset2", "0 300 1 80 2 165 3 70 4 44"},
  };
  for (const auto& [key, value] : stored) WriteSetting(key, value);
  WriteWave("a.wav");
  Start();
  GoTo(files_.Path(), 1);
  const auto titleWidth = [this] { return ListView_GetColumnWidth(List(), kTitleColumn); };

  Run(static_cast<Command>(Id(Command::LoadPresetFirst) + 1));
  EXPECT_EQ(titleWidth(), 33);
  // Without entries, a preset shows every column in index order at its default width.
  Run(Command::LoadPresetFirst);
  EXPECT_EQ(titleWidth(), 100);
  EXPECT_EQ(ListView_GetColumnWidth(List(), kTitleColumn + 1), 70);

  OpenHeaderMenu("Load column order preset > narrow");
  EXPECT_EQ(titleWidth(), 44);
  const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
  ASSERT_EQ(menus.size(), 1u);
  std::vector<std::string> loads;
  std::ranges::copy_if(menus[0].choices, std::back_inserter(loads), [](const std::string& choice) {
    return choice.starts_with("Load column order preset > ");
  });
  EXPECT_EQ(loads, (std::vector<std::string>{"Load column order preset > Narrow",
                                             "Load column order preset > narrow"}));

  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Narrow"); };
  OpenHeaderMenu("Save column order preset...");
  EXPECT_EQ(ReadSetting("NbColPresets"), "2");
  EXPECT_EQ(ReadSetting("colPreset0_name"), "Narrow");
  EXPECT_TRUE(ReadSetting("colPreset0").starts_with("0 300 1 80 2 165 3 70 4 44 "));
  EXPECT_EQ(ReadSetting("colPreset1_name"), "narrow");
  EXPECT_EQ(ReadSetting("colPreset1"), stored.at("colPreset2"));
  EXPECT_EQ(ReadSetting("colPreset2_name"), "");
  EXPECT_EQ(ReadSetting("colPreset2"), "");
}

// A damaged count would otherwise cost a profile read for each number up to it, and a menu item
// past the hundredth would take the number of a delete item.
TEST_F(ColumnPresets, AHugeStoredCountIsBoundedAndTheMenuListsAHundred) {
  WriteSetting("NbColPresets", "2000000000");
  for (int i = 0; i < 150; ++i) WriteSetting("colPreset" + std::to_string(i) + "_name", "Kept");
  Start();
  GoTo(files_.Path(), 0);
  // Without the bound, reading two billion names would outlast the test's deadline.
  OpenHeaderMenu("Load column order preset > Kept");
  const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(std::ranges::count_if(menus[0].choices,
                                  [](const std::string& choice) {
                                    return choice.starts_with("Load column order preset > ");
                                  }),
            100);
  EXPECT_EQ(ReadSetting("colPreset149_name"), "Kept");
}

}  // namespace
