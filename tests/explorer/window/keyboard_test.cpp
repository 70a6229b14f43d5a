// The window's answer to each key, as the host's keyboard hook asks for it, and the Tab order.
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "host/actions/registrations.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

using enum Control;
using enum KeyVerdict;

// The order that Tab follows, wrapping round at either end.
constexpr Control kTabOrder[] = {BackButton,    ForwardButton, ParentButton,  PathBox,
                                 SearchBox,     ViewModeBox,   FolderTree,    FileList,
                                 OutputsButton, PitchField,    DetectedPitch, RateField,
                                 VolumeFader,   VolumeField,   Peaks,         Toolbar};

class Keyboard : public ExplorerSession {
 protected:
  // A single wave file makes the start verifiable: the one row shows that the list has been
  // filled, which happens while messages are pumped. Keys pressed before that would meet an empty
  // list.
  void SetUp() override {
    WriteWave("a.wav");
    Start();
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 1; }));
  }

  // Null when the window has no such control, so Focused and Reachable test the handle before they
  // use it.
  HWND Item(Control control) const { return GetDlgItem(Window(), Id(control)); }

  // Where a key goes in a control: a combo box types into its edit field.
  HWND KeyTarget(Control control) const {
    const HWND item = Item(control);
    // The edit field is the combo box's child window. Only the two boxes that are typed into are
    // redirected; a child window in some other control must not be mistaken for the place where
    // its keys go.
    const HWND edit = GetWindow(item, GW_CHILD);
    return edit && (control == Control::PathBox || control == SearchBox) ? edit : item;
  }

  // Hands the message straight to the first registered hook, past the message queue. The key
  // itself is not dispatched to the control, so a test sees the verdict and what the hook does,
  // but no typed character. The 1 is lParam's repeat count.
  static KeyVerdict Translate(HWND window, UINT message, WPARAM key) {
    MSG keyMessage{window, message, key, 1, 0, {}};
    return host::gRegistered.keyHooks.front()->translate(&keyMessage);
  }

  // Focus and message name the same window, as they do for a real key press.
  KeyVerdict PressIn(Control control, WPARAM key, UINT message = WM_KEYDOWN) {
    SetFocus(KeyTarget(control));
    return Translate(KeyTarget(control), message, key);
  }

  // The control of the Tab order that holds the focus.
  std::optional<Control> Focused() const {
    const HWND focus = GetFocus();
    for (const Control control : kTabOrder) {
      const HWND item = Item(control);
      // IsChild catches the edit field inside a combo box, which holds the focus in place of the
      // box itself.
      if (item && (focus == item || IsChild(item, focus))) return control;
    }
    return std::nullopt;
  }

  // From `from`, one Tab further; the focus moves once the posted message is handled.
  std::optional<Control> TabFrom(Control from) {
    EXPECT_EQ(PressIn(from, VK_TAB), Handled);
    // The result is not checked here. If the focus stays put, `from` comes back, and the caller's
    // comparison fails with the control at which Tab got stuck.
    PumpUntil([&] { return Focused() != from; });
    return Focused();
  }

  // The controls that Tab can reach now, in order.
  std::vector<Control> Reachable() const {
    std::vector<Control> reachable;
    for (const Control control : kTabOrder) {
      const HWND item = Item(control);
      // Tab skips controls that are hidden or disabled, and which those are depends on the
      // window's state, so the expected order is read from the live window and not fixed in the
      // test.
      if (item && IsWindowVisible(item) && IsWindowEnabled(item)) reachable.push_back(control);
    }
    return reachable;
  }

  // SendInput changes the key state of the whole system, not of this window alone. Each press
  // needs its release, or Shift stays down for whatever runs next.
  static void HoldShift(bool down) {
    INPUT shift = {};
    shift.type = INPUT_KEYBOARD;
    shift.ki.wVk = VK_SHIFT;
    shift.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &shift, sizeof shift);
  }
};

TEST_F(Keyboard, TabVisitsTheControlsInTheirOrderAndWrapsRound) {
  const std::vector<Control> reachable = Reachable();
  // The lower bound keeps the test from passing on a window that shows hardly anything.
  ASSERT_GE(reachable.size(), 10u);
  ASSERT_EQ(reachable.front(), BackButton);
  std::vector<Control> visited;
  Control at = BackButton;
  // As many steps as there are reachable controls, so that the last Tab is the one that wraps.
  // Each step starts from the control that the step before has reached.
  for (size_t i = 0; i < reachable.size(); ++i) {
    const auto next = TabFrom(at);
    ASSERT_TRUE(next) << "after control " << Id(at);
    visited.push_back(at = *next);
  }
  // The reachable controls turned by one place: from Back, Forward, Parent one would visit
  // Forward, Parent, Back.
  std::vector<Control> expected(reachable.begin() + 1, reachable.end());
  expected.push_back(BackButton);
  EXPECT_EQ(visited, expected);
}

TEST_F(Keyboard, ShiftTabFromTheFirstControlGoesToTheLast) {
  HoldShift(true);
  // The key state is negative while the key is down. Injected input arrives with a delay, so Tab
  // has to wait until Shift counts as held.
  ASSERT_TRUE(PumpUntil([] { return GetAsyncKeyState(VK_SHIFT) < 0; }));
  const auto reached = TabFrom(BackButton);
  // Shift is released before the result is compared, and the wait after it keeps the key from
  // leaking into the next test.
  HoldShift(false);
  PumpUntil([] { return GetAsyncKeyState(VK_SHIFT) >= 0; });
  EXPECT_EQ(reached, Reachable().back());
}

TEST_F(Keyboard, EachKeyGoesToTheControlTheWindowOrTheHost) {
  const struct {
    const char* what;
    Control control;
    UINT message;
    WPARAM key;
    KeyVerdict verdict;
  } kKeys[] = {
      {"a letter in the list, bound to no action", FileList, WM_KEYDOWN, 'Q', ToControl},
      {"a character bound to an action, in the list", FileList, WM_CHAR, '+', Handled},
      {"the same character in the tree, which expands with it", FolderTree, WM_CHAR, '+',
       ToControl},
      {"an arrow in the tree", FolderTree, WM_KEYDOWN, VK_DOWN, ToControl},
      {"a bound function key in the tree", FolderTree, WM_KEYDOWN, VK_F5, Handled},
      {"an unbound function key in the tree", FolderTree, WM_KEYDOWN, VK_F12, ToHost},
      {"typing in the pitch field", PitchField, WM_CHAR, '3', ToControl},
      {"a letter on the fader", VolumeFader, WM_KEYDOWN, 'Q', ToHost},
      {"an arrow on the fader", VolumeFader, WM_KEYDOWN, VK_LEFT, Handled},
      {"Space on a button", ParentButton, WM_KEYDOWN, VK_SPACE, Handled},
      {"Enter in the search box, with searching as one types", SearchBox, WM_KEYDOWN, VK_RETURN,
       ToControl},
      {"Escape in the list, which keeps it", FileList, WM_KEYDOWN, VK_ESCAPE, ToControl},
      {"Escape in a window that Escape does not close", VolumeFader, WM_KEYDOWN, VK_ESCAPE, ToHost},
  };
  // The names bind by position, so they must follow the order of the struct's fields. PressIn
  // takes the key before the message, the other way round.
  for (const auto& [what, control, message, key, verdict] : kKeys) {
    SCOPED_TRACE(what);
    EXPECT_EQ(PressIn(control, key, message), verdict);
    // A handled key may leave work in the queue; it is done before the next row moves the focus.
    Settle(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Translate(Host().MainWindow(), WM_KEYDOWN, 'Q'), NotOurs) << "the host's own window";
}

TEST_F(Keyboard, EnterInAnEmptyPathBoxIsTakenAndGoesNowhere) {
  const std::string selected = SelectedLabel();
  SetWindowTextW(Item(Control::PathBox), L"");
  EXPECT_EQ(PressIn(Control::PathBox, VK_RETURN), Handled);
  // That nothing happens cannot be waited for, so the window gets time in which a navigation would
  // show in the list or in the tree's selection.
  Settle(std::chrono::milliseconds(300));
  EXPECT_EQ(Cell(0, 0), "a.wav");
  EXPECT_EQ(SelectedLabel(), selected);
}

TEST_F(Keyboard, EscapeClosesAFloatingWindowOnlyWithItsOption) {
  // A closed window may be gone or merely hidden, and both count as not open.
  const auto isOpen = [&] { return Window() && IsWindowVisible(Window()); };
  const auto isDocked = [&] { return (GetWindowLongW(Window(), GWL_STYLE) & WS_CHILD) != 0; };
  EXPECT_EQ(PressIn(FileList, VK_ESCAPE), ToControl) << "without the option";
  Run(Command::CloseOnEscape);
  // The command toggles: this run docks the window, which makes it a child window, and the second
  // one below floats it again. The option stays on throughout, so docking alone explains the
  // different verdicts.
  Run(Command::Dock);
  ASSERT_TRUE(PumpUntil(isDocked));
  EXPECT_EQ(PressIn(FileList, VK_ESCAPE), ToControl) << "docked";
  Settle();
  ASSERT_TRUE(isOpen());

  Run(Command::Dock);
  ASSERT_TRUE(PumpUntil([&] { return !isDocked(); }));
  EXPECT_EQ(PressIn(FileList, VK_ESCAPE), Handled);
  EXPECT_TRUE(PumpUntil([&] { return !isOpen(); }));
}

TEST_F(Keyboard, TheSectionRunsAnActionOnlyForTheMainWindow) {
  const ActionSection& section = *host::gRegistered.sections.front();
  // The number of toolbar refreshes serves as evidence that an action ran: none for the refused
  // call, and one for each of the two accepted ones, hence the 2 at the end.
  const int refreshes = static_cast<int>(Host().CallsOf("RefreshToolbars").size());
  // The call without a window further down is judged by the focus, which therefore has to be in
  // the list.
  SetFocus(List());
  EXPECT_FALSE(section.onAction(Id(Command::ShowAllFiles), 0, 0, 0, Host().MainWindow()));
  EXPECT_EQ(static_cast<int>(Host().CallsOf("RefreshToolbars").size()), refreshes);
  EXPECT_TRUE(section.onAction(Id(Command::ShowAllFiles), 0, 0, 0, nullptr))
      << "no window named, and the focus is in the window";
  EXPECT_TRUE(section.onAction(Id(Command::ShowAllFiles), 0, 0, 0, Window()));
  EXPECT_EQ(static_cast<int>(Host().CallsOf("RefreshToolbars").size()), refreshes + 2);
}

}  // namespace
