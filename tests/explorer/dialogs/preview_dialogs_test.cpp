// The preview's two small dialogs, as a user fills them in: the fades and the sampler's notes.
#include <windows.h>

#include <string>

#include "foundation/utf8_windows.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

// Separate bits of the "autoplay" setting. The last one has no box in the fade dialog's tests, and
// has to survive each OK.
constexpr int kFadeIn = 32;
constexpr int kFadeOut = 8;
constexpr int kFadeOnPause = 64;
constexpr int kPlayOnSelect = 1;

// The assignment is a two-bit value within "applyvol", not two flags: 0x30 contains 0x20. Compare
// the masked value, since testing the 0x20 bit would also match a channel assignment.
constexpr int kSamplerAssignment = 0x30;
constexpr int kAssignNote = 0x20;
constexpr int kAssignChannel = 0x30;

// Clicks only when the state differs, because a click toggles. BM_CLICK also notifies the dialog,
// which BM_SETCHECK would not, so the greying of the length follows.
void Tick(HWND dialog, FadeControl box, bool ticked) {
  if ((IsDlgButtonChecked(dialog, Id(box)) == BST_CHECKED) != ticked) {
    SendDlgItemMessageW(dialog, Id(box), BM_CLICK, 0, 0);
  }
}

// One byte each, the start lowest and the channel highest. Notes 60, 60 and 71 with channel 0 give
// 60 + 15360 + 4653056 = 4668476.
int Packed(int start, int low, int high, int channel) {
  return start | low << 8 | high << 16 | channel << 24;
}

class PreviewDialogs : public ExplorerSession {
 protected:
  // std::stoi throws on an empty text, so a setting that was never stored fails the test instead
  // of reading as 0.
  int IntSetting(const std::string& key) const { return std::stoi(ReadSetting(key)); }
};

TEST_F(PreviewDialogs, TheFadeSettingsAreSavedOnlyByOk) {
  WriteSetting("autoplay", std::to_string(kPlayOnSelect));
  // Stored in seconds but shown in milliseconds, so 0.02 appears as 20. No fade bit is set yet,
  // which greys the length.
  WriteSetting("xfade", "0.02");
  Start();
  // The length is held between 0 and 10 seconds: 15000 is stored as 10 and -5 as 0. The first
  // case's flags are 1 + 32 + 64 = 97.
  const struct {
    bool fadeIn;
    bool fadeOut;
    bool onPause;
    const char* length;
    const char* stored;
    int flags;
  } cases[] = {
      {true, false, true, "15000", "10.000000", kPlayOnSelect | kFadeIn | kFadeOnPause},
      {false, true, false, "-5", "0.000000", kPlayOnSelect | kFadeOut},
      // Greyed without a fade, and still saved.
      {false, false, true, "1001", "1.001000", kPlayOnSelect | kFadeOnPause},
  };
  bool lengthGreyed = false;
  std::string shownLength;
  // The action is set up before the command, as Run returns only after the dialog has closed.
  User().ActInDialog(Id(Dialog::FadeSettings), [&](HWND dialog) {
    shownLength = DlgItemText(dialog, Id(FadeControl::Length));
    lengthGreyed = !IsWindowEnabled(GetDlgItem(dialog, Id(FadeControl::Length)));
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::FadeSettings);
  EXPECT_EQ(shownLength, "20");
  EXPECT_TRUE(lengthGreyed);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    User().ActInDialog(Id(Dialog::FadeSettings), [&](HWND dialog) {
      Tick(dialog, FadeControl::FadeIn, c.fadeIn);
      Tick(dialog, FadeControl::FadeOut, c.fadeOut);
      Tick(dialog, FadeControl::FadeOnPause, c.onPause);
      // Read after the ticks and before OK, while the dialog still exists. Fading on pause alone
      // does not enable the length.
      lengthGreyed = !IsWindowEnabled(GetDlgItem(dialog, Id(FadeControl::Length)));
      test::SetDialogText(dialog, Id(FadeControl::Length), c.length);
      test::ClickDialogButton(dialog, IDOK);
    });
    Run(Command::FadeSettings);
    EXPECT_EQ(ReadSetting("xfade"), c.stored);
    EXPECT_EQ(IntSetting("autoplay"), c.flags);
    EXPECT_EQ(lengthGreyed, !c.fadeIn && !c.fadeOut);
  }

  // Cancel must drop both the tick and the 500, leaving what the last case stored.
  User().ActInDialog(Id(Dialog::FadeSettings), [&](HWND dialog) {
    shownLength = DlgItemText(dialog, Id(FadeControl::Length));
    Tick(dialog, FadeControl::FadeIn, true);
    test::SetDialogText(dialog, Id(FadeControl::Length), "500");
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::FadeSettings);
  // The stored seconds times 1000 fall just short of 1001.
  EXPECT_EQ(shownLength, "1001");
  EXPECT_EQ(ReadSetting("xfade"), "1.001000");
  EXPECT_EQ(IntSetting("autoplay"), kPlayOnSelect | kFadeOnPause);
}

// The host's octaves start at -2 here: note 60 is C3.
TEST_F(PreviewDialogs, TheAssignedNotesAreParsedAndPackedWithTheChannel) {
  Start();
  std::string shownStart;
  LRESULT entries = 0;
  User().ActInDialog(Id(Dialog::AssignNote), [&](HWND dialog) {
    shownStart = DlgItemText(dialog, Id(AssignNoteControl::Start));
    entries = SendDlgItemMessageW(dialog, Id(AssignNoteControl::Start), CB_GETCOUNT, 0, 0);
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::AssignNote);
  EXPECT_EQ(shownStart, "60  C3");
  // One entry for each note from 0 to 127.
  EXPECT_EQ(entries, 128);
  EXPECT_EQ(ReadSetting("midisampler"), "");

  // A blank or unreadable start gives 60, a blank low note gives the start, and a high note of 40
  // below the start becomes 61, one above it. D#3 is 60 + 3 = 63 and G8 is 127.
  const struct {
    const char* start;
    const char* low;
    const char* high;
    int stored;
  } cases[] = {
      {"C3", "", "40", Packed(60, 60, 61, 0)},
      {"abc", "", "", Packed(60, 60, 61, 0)},
      // Sharps and flats name the same notes, in either case.
      {"D#3", "eb3", "G8", Packed(63, 63, 127, 0)},
      // As picked from the boxes; the low note is not above the start.
      {"60  C3", "127  G8", "71  B3", Packed(60, 60, 71, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    User().ActInDialog(Id(Dialog::AssignNote), [&](HWND dialog) {
      test::SetDialogText(dialog, Id(AssignNoteControl::Start), c.start);
      test::SetDialogText(dialog, Id(AssignNoteControl::Low), c.low);
      test::SetDialogText(dialog, Id(AssignNoteControl::High), c.high);
      test::ClickDialogButton(dialog, IDOK);
    });
    Run(Command::AssignNote);
    EXPECT_EQ(IntSetting("midisampler"), c.stored);
    // OK also switches the assignment to notes, whatever it was before.
    EXPECT_EQ(IntSetting("applyvol") & kSamplerAssignment, kAssignNote);
  }

  // The channel counter of channel 4 is kept with the notes.
  Run(static_cast<Command>(Id(Command::AssignChannelFirst) + 3));
  ASSERT_EQ(IntSetting("applyvol") & kSamplerAssignment, kAssignChannel);
  // Cancel keeps the old notes, and the channel assignment with them.
  User().ActInDialog(Id(Dialog::AssignNote), [&](HWND dialog) {
    test::SetDialogText(dialog, Id(AssignNoteControl::Start), "C4");
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::AssignNote);
  EXPECT_EQ(IntSetting("midisampler"), Packed(60, 60, 71, 0));
  EXPECT_EQ(IntSetting("applyvol") & kSamplerAssignment, kAssignChannel);

  User().ActInDialog(Id(Dialog::AssignNote),
                     [&](HWND dialog) { test::ClickDialogButton(dialog, IDOK); });
  Run(Command::AssignNote);
  // This is Packed(60, 60, 71, 3): 3 << 24 is 50331648, plus 4668476 for the notes. Channel 4 is
  // stored counting from 0, and OK on untouched boxes keeps the notes.
  EXPECT_EQ(IntSetting("midisampler"), 55000124);
  EXPECT_EQ(IntSetting("applyvol") & kSamplerAssignment, kAssignNote);
}

}  // namespace
