// The window's private messages from the host's knobs and from the preview.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/utf8_windows.h"
#include "host/actions/registrations.h"
#include "host_api/messages.h"
#include "tests/end_to_end/media_folder_session.h"

namespace {

// The pitch and rate that the module reports for the loaded preview.
std::pair<double, double> PitchAndRate() {
  using Report = int32_t(char*, int32_t, int32_t*, double*, double*, double*, double*, double*,
                         double*, char*, int32_t);
  double pitch = -100.0;
  double rate = -100.0;
  host::ModuleFunction<Report>("MexGetLastPlayedFileInfo")(
      nullptr, 0, nullptr, nullptr, nullptr, &pitch, nullptr, &rate, nullptr, nullptr, 0);
  return {pitch, rate};
}

class WindowMessages : public testing::Test {
 protected:
  std::string Text(Control control) const { return WindowText(session.Item(control)); }

  void Type(Control field, const char* text) const {
    YVK_SetWindowTextUTF8(session.Item(field), text);
  }

  LRESULT Send(unsigned message, LPARAM lParam = 0) const {
    return SendMessageW(session.Window(), message, 0, lParam);
  }

  MediaFolderSession session;
};

// A double click on a knob asks the window for the knob's default, which applies at once.
TEST_F(WindowMessages, AKnobsResetRequestPutsItsFieldBackAndAppliesIt) {
  ASSERT_TRUE(session.StartPreview());
  Type(Control::PitchField, "3.00");
  Type(Control::RateField, "1.5");
  ASSERT_TRUE(session.Host().PumpUntil([] { return PitchAndRate() == std::pair(3.0, 1.5); }));

  // From another control the request means nothing.
  Send(kMsgKnobReset, reinterpret_cast<LPARAM>(session.Item(Control::VolumeFader)));
  EXPECT_EQ(PitchAndRate(), std::pair(3.0, 1.5));
  EXPECT_EQ(Text(Control::PitchField), "3.00");

  Send(kMsgKnobReset, reinterpret_cast<LPARAM>(session.Item(Control::PitchKnob)));
  EXPECT_EQ(Text(Control::PitchField), "0.00");
  EXPECT_EQ(PitchAndRate(), std::pair(0.0, 1.5));
  Send(kMsgKnobReset, reinterpret_cast<LPARAM>(session.Item(Control::RateKnob)));
  EXPECT_EQ(Text(Control::RateField), "1.0");
  EXPECT_EQ(PitchAndRate(), std::pair(0.0, 1.0));
  EXPECT_TRUE(session.PreviewPlays());
}

// As after a drag out of the peaks view, whose hint stays in the information line.
TEST_F(WindowMessages, ASourceChangeRewritesThePreviewTextsOrClearsThemWithoutASource) {
  ASSERT_TRUE(session.StartPreview());
  const std::string tempo = Text(Control::TempoText);
  const auto stale = [&] {
    YVK_SetWindowTextUTF8(session.Item(Control::InfoLine), "Ctrl+alt+drag");
    YVK_SetWindowTextUTF8(session.Item(Control::TempoText), "99 bpm");
  };
  stale();
  Send(kMsgPreviewSourceChanged);
  EXPECT_EQ(Text(Control::InfoLine), "a_tone.wav");
  EXPECT_EQ(Text(Control::TempoText), tempo);

  ASSERT_TRUE(session.Run(Command::PreviewUnload));
  stale();
  Send(kMsgPreviewSourceChanged);
  EXPECT_EQ(Text(Control::InfoLine), "");
  EXPECT_EQ(Text(Control::TempoText), "");
  EXPECT_EQ(Text(Control::ChannelsButton), "Channels");
}

// The host asks the window to play its preview anew; only a playing preview is.
TEST_F(WindowMessages, APlayRequestRestartsOnlyAPlayingPreview) {
  ASSERT_TRUE(session.StartPreview());
  size_t starts = session.PlayedFrom().size();
  Send(kMsgRestartPreview);
  ASSERT_TRUE(session.Host().PumpUntil([&] { return session.PlayedFrom().size() > starts; }));
  EXPECT_TRUE(session.PreviewPlays());
  EXPECT_EQ(Text(Control::InfoLine), "a_tone.wav");

  for (const Command halt : {Command::PreviewPause, Command::PreviewStop}) {
    ASSERT_TRUE(session.StartPreview());
    ASSERT_TRUE(session.Run(halt));
    ASSERT_FALSE(session.PreviewPlays());
    starts = session.PlayedFrom().size();
    Send(kMsgRestartPreview);
    // What the message posts has been handled.
    session.Host().Pump();
    EXPECT_EQ(session.PlayedFrom().size(), starts) << Id(halt);
    EXPECT_FALSE(session.PreviewPlays());
  }
}

}  // namespace
