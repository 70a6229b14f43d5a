// How a command reaches its body: the host's command hooks first, then the exact ids and the id
// ranges, and a toolbar refresh after every command that was not taken away.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/utf8_windows.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/host/audio/sounds.h"

namespace {

constexpr int kNoSuchCommand = 42000;
constexpr int kSearchArtistCommand = 42029;  // One of a family that tells its members apart.
constexpr int kSortBySizeCommand = 42253;
constexpr int kSetPitchUpTwoCommand = 42241;
constexpr WORD kEditChange = 5;
const test::HostCall kToolbarRefresh = {"RefreshToolbars", {"0", "Vuvor Uzedorur"}};

class Dispatch : public ExplorerSession {
 protected:
  void SetUp() override {
    // Named against their sizes, so that the two orders differ.
    files_.Write("a.wav", WaveFile(std::vector<double>(4000)));
    files_.Write("b.wav", WaveFile(std::vector<double>(100)));
    Start();
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 2; }));
    Host().ClearCalls();
    gIntercepts.hookedCommands.clear();
    displayAll_ = ReadSetting("displayall");
  }

  void Send(WPARAM wParam, LPARAM lParam = 0) {
    SendMessageW(Window(), WM_COMMAND, wParam, lParam);
  }

  int ToolbarRefreshes() const {
    return static_cast<int>(std::ranges::count(Host().CallsOf("RefreshToolbars"), kToolbarRefresh));
  }

  std::vector<std::string> Rows() const { return {Cell(0, 0), Cell(1, 0)}; }

  std::string displayAll_;
};

TEST_F(Dispatch, ACommandThatAHookTakesDoesNothingAtAll) {
  gIntercepts.commandHook = [](int&) { return true; };
  Send(Id(Command::ShowAllFiles));

  EXPECT_EQ(gIntercepts.hookedCommands, std::vector{Id(Command::ShowAllFiles)});
  EXPECT_EQ(ReadSetting("displayall"), displayAll_);
  EXPECT_EQ(ToolbarRefreshes(), 0);
}

TEST_F(Dispatch, AHookMayTurnOneCommandIntoAnother) {
  Send(kSearchArtistCommand);
  const std::string toggled = ReadSetting("search_tags");
  gIntercepts.commandHook = [](int& command) {
    if (command == kNoSuchCommand) command = kSearchArtistCommand;
    return false;
  };
  Send(kNoSuchCommand);
  EXPECT_NE(ReadSetting("search_tags"), toggled)
      << "the family's body reads the id that the hook left";
  Send(kSearchArtistCommand);
  EXPECT_EQ(ReadSetting("search_tags"), toggled);
  EXPECT_EQ(ToolbarRefreshes(), 3);
}

TEST_F(Dispatch, AnUnknownIdOnlyRefreshesTheToolbar) {
  Send(kNoSuchCommand);
  EXPECT_EQ(ToolbarRefreshes(), 1);
  EXPECT_EQ(ReadSetting("displayall"), displayAll_);
}

// A notification from a window that is not the control with that id keeps its whole value for
// the exact ids and the sort range; the other ranges look at its low word.
TEST_F(Dispatch, ANotificationFromAStrangeWindowReachesOnlyTheNumberedRanges) {
  const auto strange = reinterpret_cast<LPARAM>(Tree());
  Send(MAKEWPARAM(Id(Command::ShowAllFiles), kEditChange), strange);
  EXPECT_EQ(ReadSetting("displayall"), displayAll_);
  Send(MAKEWPARAM(kSortBySizeCommand, kEditChange), strange);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a.wav", "b.wav"}));

  const HWND pitch = GetDlgItem(Window(), Id(Control::PitchField));
  const std::string before = WindowText(pitch);
  Send(MAKEWPARAM(kSetPitchUpTwoCommand, kEditChange), strange);
  EXPECT_NE(WindowText(pitch), before);

  Send(kSortBySizeCommand);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"b.wav", "a.wav"})) << "the same id, from a menu";
}

}  // namespace
