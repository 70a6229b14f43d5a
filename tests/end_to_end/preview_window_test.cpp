// The preview as the window shows it, in the reference host.
#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/utf8_windows.h"
#include "tests/end_to_end/explorer_session.h"

namespace {

class PreviewWindow : public testing::Test {
 protected:
  std::string Text(Control control) const { return WindowText(session.Item(control)); }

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

}  // namespace
