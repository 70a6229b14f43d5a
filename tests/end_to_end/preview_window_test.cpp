// The preview as the window shows it, in the reference host.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>

#include "foundation/utf8_windows.h"
#include "tests/end_to_end/explorer_session.h"
#include "tests/host/audio/sounds.h"

namespace {

constexpr int kFileRate = 8000;
constexpr int kTenSeconds = 10 * kFileRate;

// A tone in every channel, `frames` long.
std::string ToneFile(int16_t channels, int frames) {
  std::vector<double> samples;
  for (const double sample : Sine(440, frames, kFileRate))
    samples.insert(samples.end(), channels, sample);
  return WaveFile(samples, kFileRate, channels);
}

class PreviewWindow : public testing::Test {
 protected:
  std::string Text(Control control) const { return WindowText(session.Item(control)); }

  std::string Write(const std::string& name, const std::string& contents) const {
    return session.Media().Write(name, contents);
  }

  // Types both ends and presses Enter in the start field, as a user does.
  void TypeSelection(const char* start, const char* end) {
    YVK_SetWindowTextUTF8(session.Item(Control::SelectionStart), start);
    YVK_SetWindowTextUTF8(session.Item(Control::SelectionEnd), end);
    const HWND field = session.Item(Control::SelectionStart);
    SetFocus(field);
    PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(field, WM_KEYUP, VK_RETURN, 0xC0000001);
    session.Host().Pump();
  }

  std::array<std::string, 2> Fields() const {
    return {Text(Control::SelectionStart), Text(Control::SelectionEnd)};
  }

  // Start, length and direction of the section that the module made last.
  std::vector<std::string> LastSection() {
    const auto calls = session.Host().CallsOf("PCM_Source_CreateSection");
    if (calls.empty()) return {};
    const auto& arguments = calls.back().arguments;
    return {arguments.begin() + 1, arguments.end()};
  }

  ExplorerSession session;
};

TEST_F(PreviewWindow, ShowsThePlayingFileAndForgetsItWhenStoppedTwice) {
  ASSERT_TRUE(session.StartPreview());
  EXPECT_EQ(Text(Control::InfoLine), "a_tone.wav");
  EXPECT_EQ(Text(Control::SelectionStart), "0:00.000");
  EXPECT_EQ(Text(Control::SelectionEnd), "1:30.000");
  EXPECT_EQ(Text(Control::ChannelsButton), "Mono");
  EXPECT_FALSE(IsWindowEnabled(session.Item(Control::ChannelsButton)));

  ASSERT_TRUE(session.Run(Command::PreviewStop));
  EXPECT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  ASSERT_TRUE(session.Run(Command::PreviewStop));
  session.Host().Pump();
  EXPECT_EQ(Text(Control::InfoLine), "");
  EXPECT_EQ(Text(Control::PositionText), "");
}

TEST_F(PreviewWindow, NamesTheFileAsWrittenAndCountsItsChannels) {
  struct Case {
    const char* file;
    int16_t channels;
    const char* shownName;  // A single "&" would underline the next letter.
    const char* channelsLabel;
  };
  constexpr Case kCases[] = {
      {"a&b.wav", 2, "a&&b.wav", "Stereo"},
      {"six.wav", 6, "six.wav", "6 chan"},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.file);
    ASSERT_TRUE(session.Preview(Write(test.file, ToneFile(test.channels, kTenSeconds))));
    EXPECT_EQ(Text(Control::InfoLine), test.shownName);
    EXPECT_EQ(Fields(), (std::array<std::string, 2>{"0:00.000", "0:10.000"}));
    EXPECT_EQ(Text(Control::ChannelsButton), test.channelsLabel);
    EXPECT_TRUE(IsWindowEnabled(session.Item(Control::ChannelsButton)));
    ASSERT_TRUE(session.Run(Command::PreviewStop));
    ASSERT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  }
}

TEST_F(PreviewWindow, PlaysTheTypedSelectionForwardAndReversed) {
  ASSERT_TRUE(session.Preview(Write("ten.wav", ToneFile(2, kTenSeconds))));

  TypeSelection("0:05.000", "0:02.000");
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"2", "3", "0"}));
  EXPECT_EQ(Fields(), (std::array<std::string, 2>{"0:02.000", "0:05.000"}));

  ASSERT_TRUE(session.Run(Command::PreviewReverse));
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_EQ(Fields(), (std::array<std::string, 2>{"0:05.000", "0:08.000"}));

  ASSERT_TRUE(session.Run(Command::PreviewForward));
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"2", "3", "0"}));
  // Past the end is clamped to it.
  TypeSelection("0:20", "0:05");
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"5", "5", "0"}));
}

TEST_F(PreviewWindow, StepsByFivePixelsOfTheViewWithinTheSelection) {
  ASSERT_TRUE(session.Preview(Write("ten.wav", ToneFile(1, kTenSeconds))));
  TypeSelection("0:05.000", "0:06.000");
  ASSERT_TRUE(session.Run(Command::PreviewStop));
  ASSERT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  const PreviewRecord* record = session.LastPlayed();
  ASSERT_NE(record, nullptr);
  RECT view = {};
  GetClientRect(session.Item(Control::Peaks), &view);
  ASSERT_GT(view.right, 0);

  ASSERT_TRUE(session.Run(Command::PreviewFastForward));
  EXPECT_NEAR(record->position, 50.0 / view.right, 1e-9);
  ASSERT_TRUE(session.Run(Command::PreviewRewind));
  ASSERT_TRUE(session.Run(Command::PreviewRewind));
  EXPECT_EQ(record->position, 0.0);
  EXPECT_FALSE(session.PreviewPlays());
}

// With "autoplay" showing the selected file without playing it.
TEST(PreviewWindowShowingInfo, AClickOnThePlayButtonPlaysTheSelectedFile) {
  ExplorerSession session({.settings = {{"autoplay", "2"}}});
  session.Select(0);
  const HWND info = session.Item(Control::InfoLine);
  ASSERT_TRUE(session.Host().PumpUntil([&] { return WindowText(info) == "a_tone.wav"; }));
  ASSERT_FALSE(session.PreviewPlays());

  const HWND button = session.Item(Control::PlayButton);
  ASSERT_TRUE(IsWindowVisible(button));
  RECT box = {};
  GetWindowRect(button, &box);
  SetForegroundWindow(GetAncestor(session.Window(), GA_ROOT));
  const POINT middle = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  SetCursorPos(middle.x, middle.y);
  session.Host().Pump();
  ASSERT_EQ(WindowFromPoint(middle), button);
  std::array<INPUT, 2> clicks = {};
  for (INPUT& click : clicks) click.type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(clicks.size(), clicks.data(), sizeof(INPUT));

  EXPECT_TRUE(session.Host().PumpUntil([&] { return session.PreviewPlays(); }));
}

TEST_F(PreviewWindow, AutoAdvanceTurnsRepeatOff) {
  ASSERT_EQ(session.Host().Setting("repeat").value_or("1"), "1");
  ASSERT_TRUE(session.Run(Command::AutoAdvance));
  EXPECT_EQ(session.Host().Setting("autoadvance"), "1");
  EXPECT_EQ(session.Host().Setting("repeat"), "0");
}

}  // namespace
