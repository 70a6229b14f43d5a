// Column layouts saved as presets, loaded and deleted from the header's menu.
#include <commctrl.h>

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

// A damaged count would otherwise cost a profile read for each number up to it, and a menu item
// past the hundredth would take the number of a delete item.
TEST_F(ColumnPresets, AHugeStoredCountIsBoundedAndTheMenuListsAHundred) {
  WriteSetting("NbColPresets", "2000000000");
  for (int i = 0; i < 150; ++i) WriteSetting("colPreset" + std::to_string(i) + "_name", "Kept");
  Start();
  GoTo(files_.Path(), 0);
  const auto start = std::chrono::steady_clock::now();
  OpenHeaderMenu("Load column order preset > Kept");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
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
