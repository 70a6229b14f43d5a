// The menu under the window's output button: the host's outputs, grouped as the host names them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/format.h"
#include "host_api/preview_record.h"
#include "tests/end_to_end/media_folder_session.h"
#include "tests/explorer/list/item_menu_texts.h"

namespace {

using Items = test::MenuItems;

// A device of four channels, and two of each of the host's routing and loopback channels.
bool NameOutput(bool, int channel, char* name, int size, int count, bool, int) {
  struct Bank {
    int first;
    int channels;
    const char* label;
  };
  constexpr Bank kBanks[] = {{0, 4, "Out"}, {512, 2, "Lane"}, {768, 2, "Loop"}};
  for (const Bank& bank : kBanks) {
    const int offset = channel - bank.first;
    if (offset < 0 || offset + count > bank.channels) continue;
    std::string text = Format("%s %d", bank.label, offset + 1);
    if (count == 2) text += Format("/%d", offset + 2);
    lstrcpynA(name, text.c_str(), size);
    return true;
  }
  return false;
}

constexpr char kThroughTrack[] =
    "Play through first track named \"Vuvor Uzedorur Preview\" or first selected track";
const Items kRoutingAndLoopback = {
    "Patchlane Output > Lane 1/2", "Patchlane Output > Lane 1", "Patchlane Output > Lane 2",
    "Loopback Output > Loop 1/2",  "Loopback Output > Loop 1",  "Loopback Output > Loop 2",
};

class OutputMenu : public testing::Test {
 protected:
  // The menu as the output button opens it, and the item picked from it.
  test::Question Open(MediaFolderSession& session, const std::string& pick = "") {
    session.Host().User().PickInMenu(pick);
    const HWND button = session.Item(Control::OutputsButton);
    SendMessageW(session.Window(), WM_COMMAND, MAKEWPARAM(Id(Control::OutputsButton), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    session.Host().Pump();
    return session.Host().User().QuestionsOf(test::Question::Kind::Menu).back();
  }
};

TEST_F(OutputMenu, OffersTheNamedOutputsAndMarksTheOneInUse) {
  const struct {
    const char* allStereoPairs;
    const char* outputIndex;
    Items pairs;
    std::string checked;
  } cases[] = {
      // Odd pairs overlap the even ones, and are left out unless the host asks for all.
      {"0", "0", {"1 Out 1/2", "3 Out 3/4"}, "1 Out 1/2"},
      {"1", "0", {"1 Out 1/2", "2 Out 2/3", "3 Out 3/4"}, "1 Out 1/2"},
      {"0", "1", {"1 Out 1/2", "2 Out 2/3", "3 Out 3/4"}, "2 Out 2/3"},
      {"0", "-1", {"1 Out 1/2", "3 Out 3/4"}, kThroughTrack},
      {"0", "1793", {"1 Out 1/2", "3 Out 3/4"}, "Loopback Output > Loop 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("%s %s", c.allStereoPairs, c.outputIndex));
    MediaFolderSession session({
        .replaced = {{"GetChannelName", reinterpret_cast<void*>(&NameOutput)}},
        .settings = {{"outputidx", c.outputIndex}},
        .hostSettings = {{"allstereopairs", c.allStereoPairs}},
    });
    const test::Question menu = Open(session);
    const Items singles = {"1 Out 1", "2 Out 2", "3 Out 3", "4 Out 4"};
    EXPECT_EQ(menu.choices, test::Joined({{kThroughTrack}, c.pairs, singles, kRoutingAndLoopback}));
    EXPECT_EQ(menu.checked, Items{c.checked});
  }
}

// A choice between two outputs of the device applies at once; one through a track restarts.
TEST_F(OutputMenu, AChoiceIsSavedAndTakenByThePlayingPreview) {
  MediaFolderSession session(
      {.replaced = {{"GetChannelName", reinterpret_cast<void*>(&NameOutput)}}});
  ASSERT_TRUE(session.StartPreview());
  const PreviewRecord* record = session.LastPlayed();
  const size_t starts = session.PlayedFrom().size();

  Open(session, "Patchlane Output > Lane 2");
  EXPECT_EQ(session.Host().Setting("outputidx"), "1537");
  EXPECT_EQ(record->outputChannel, 1537);
  EXPECT_EQ(session.PlayedFrom().size(), starts);
  EXPECT_EQ(Open(session).checked, Items{"Patchlane Output > Lane 2"});

  Open(session, kThroughTrack);
  EXPECT_EQ(session.Host().Setting("outputidx"), "-1");
  EXPECT_TRUE(session.Host().PumpUntil([&] { return session.PlayedFrom().size() > starts; }));
  EXPECT_TRUE(session.PreviewPlays());
}

}  // namespace
