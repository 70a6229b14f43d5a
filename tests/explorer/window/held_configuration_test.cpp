// Another program holds the host's configuration file while the window opens, as a backup or a
// virus scanner may: every setting that the window reads then gives its default. Closing the window
// must not write those defaults over the stored settings, while a change that the user made in the
// window is still written.
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "host_api/commands.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/held_file.h"

namespace {

using Settings = std::map<std::string, std::string>;

// None of them is a default: a window that showed the defaults in their place and wrote them back
// changes every one.
const Settings kStored = {
    {"peak_height", "120"}, {"shortcut_width", "200"}, {"shortcut_height", "150"},
    {"volume", "2048"},     {"col0", "123"},           {"col0_order", "1"},
    {"col1_order", "0"},    {"user0_key", "A:A"},      {"user0_desc", "A"},
    {"col25", "80"},        {"Search0", "kick"},       {"Search1", "snare"},
    {"Search2", "hat"},     {"window_x", "10"},        {"window_y", "10"},
    {"window_w", "1500"},   {"window_h", "700"},
};

class HeldConfiguration : public ExplorerSession {
 protected:
  void Store() {
    Settings settings = kStored;
    settings["lastdir"] = lastLocation_;
    for (const auto& [key, value] : settings) WriteSetting(key, value);
  }

  // The hold ends once the window has made its first navigation, which reads the last location.
  void OpenWhileHeld() {
    UniqueHandle held;
    ASSERT_NO_FATAL_FAILURE(StartWhileConfigurationHeld(held));
    ASSERT_TRUE(PumpUntil([this] { return !PathBox().empty(); }));
    ASSERT_NE(PathBox(), lastLocation_);
  }

  // After the window has closed: the stored settings, with `changed` in place of theirs.
  void ExpectStored(const Settings& changed) const {
    Settings expected = kStored;
    expected["lastdir"] = lastLocation_;
    for (const auto& [key, value] : changed) expected[key] = value;
    for (const auto& [key, value] : expected) EXPECT_EQ(ReadSetting(key), value) << key;
  }

  HWND Item(Control control) const { return GetDlgItem(Window(), Id(control)); }

 public:
  // The changes that a user makes; each gives the settings that it writes.
  Settings TypeVolume() {
    const HWND fader = Item(Control::VolumeFader);
    const LRESULT before = SendMessageW(fader, TBM_GETPOS, 0, 0);
    SetWindowTextW(Item(Control::VolumeField), L"-6");
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(fader, TBM_GETPOS, 0, 0) != before; }));
    return {{"volume", "2052"}};
  }
  Settings GoElsewhere() {
    const std::string folder = files_.MakeFolder("Elsewhere");
    GoTo(folder);
    EXPECT_EQ(PathBox(), folder);
    return {{"lastdir", folder}};
  }
  // The stored searches follow the new one.
  Settings EnterSearch() {
    const HWND box = Item(Control::SearchBox);
    const HWND edit = GetWindow(box, GW_CHILD);
    SetFocus(edit);
    for (const wchar_t character : Widen("drum loop")) SendMessageW(edit, WM_CHAR, character, 1);
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(box, CB_GETCOUNT, 0, 0) == 1; }));
    return {
        {"Search0", "drum loop"}, {"Search1", "kick"}, {"Search2", "snare"}, {"Search3", "hat"}};
  }
  // Down to the least height.
  Settings DragWaveformPane() {
    RECT peaks{};
    GetWindowRect(Item(Control::Peaks), &peaks);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&peaks), 2);
    const int x = peaks.left + 50;
    SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, peaks.top));
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, peaks.bottom - 10));
    SendMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(x, peaks.bottom - 10));
    return {{"peak_height", "40"}};
  }
  // The columns that the user left alone keep their stored widths.
  Settings WidenColumn() {
    ListView_SetColumnWidth(List(), 2, 99);
    return {{"col2", "99"}};
  }
  // As a drag of its header does. The order is written whole.
  Settings MoveColumnFirst() {
    std::vector<int> order(Header_GetItemCount(ListView_GetHeader(List())));
    std::iota(order.begin(), order.end(), 0);
    std::rotate(order.begin(), order.begin() + 2, order.begin() + 3);
    ListView_SetColumnOrderArray(List(), static_cast<int>(order.size()), order.data());
    return {{"col0_order", "2"}, {"col1_order", "0"}, {"col2_order", "1"}};
  }

 private:
  const std::string lastLocation_ = files_.MakeFolder("Last");
};

TEST_F(HeldConfiguration, ClosingTheWindowLeavesTheStoredSettings) {
  Store();
  ASSERT_NO_FATAL_FAILURE(OpenWhileHeld());
  Settle();
  Stop();
  ExpectStored({});
}

struct UserChange {
  const char* name;
  Settings (HeldConfiguration::*make)();
};

class ChangedHeldConfiguration : public HeldConfiguration,
                                 public testing::WithParamInterface<UserChange> {};

// The settings that the user left alone stay as stored.
TEST_P(ChangedHeldConfiguration, WritesTheChangeAtClose) {
  Store();
  ASSERT_NO_FATAL_FAILURE(OpenWhileHeld());
  Settle();
  const Settings written = (this->*GetParam().make)();
  Stop();
  ExpectStored(written);
}

const UserChange kUserChanges[] = {
    {"Volume", &HeldConfiguration::TypeVolume},
    {"Location", &HeldConfiguration::GoElsewhere},
    {"Search", &HeldConfiguration::EnterSearch},
    {"WaveformPane", &HeldConfiguration::DragWaveformPane},
    {"ColumnWidth", &HeldConfiguration::WidenColumn},
    {"ColumnOrder", &HeldConfiguration::MoveColumnFirst},
};

INSTANTIATE_TEST_SUITE_P(HeldConfiguration, ChangedHeldConfiguration,
                         testing::ValuesIn(kUserChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The window is made anew when it leaves the docker, and reads its stored place only then.
TEST_F(HeldConfiguration, AWindowThatLeftTheDockerWhileTheFileWasHeldKeepsTheStoredPlace) {
  Store();
  WriteSetting("docked", "1");
  Start();
  {
    const UniqueHandle held = HoldFile(host::IniPath());
    ASSERT_TRUE(held);
    Run(Command::Dock);
    ASSERT_TRUE(PumpUntil([this] {
      return Window() && IsWindowVisible(Window()) &&
             !(GetWindowLongW(Window(), GWL_STYLE) & WS_CHILD);
    }));
  }
  Settle();
  Stop();
  ExpectStored({});
}

}  // namespace
