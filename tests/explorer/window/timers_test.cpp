// What the window's timers do on their own: the end of a preview, and a database list file that
// another program rewrites.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "host/actions/registrations.h"
#include "host_api/pcm_source.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/held_file.h"
#include "tests/support/list_lines.h"
#include "tests/support/timer_ticks.h"
#include "tests/support/write_time.h"

namespace {

class Timers : public ExplorerSession {
 protected:
  std::string ControlText(Control control) const {
    return WindowText(GetDlgItem(Window(), Id(control)));
  }

  // The files that the host was asked to open for a preview, in order.
  std::vector<std::string> PreviewedFiles() const {
    const std::string forMetadata = std::to_string(kSourceMetadataOnly | kSourceNoProjectAudio);
    std::vector<std::string> paths;
    for (const test::HostCall& call : Host().CallsOf("PCM_Source_CreateForPreview")) {
      if (call.arguments.at(1) != forMetadata) paths.push_back(call.arguments.at(0));
    }
    return paths;
  }

  // Until the timer has had a whole turn since the call.
  void WaitForTurn(Timer timer) {
    const test::TimerTicks ticks(Window(), timer);
    ASSERT_TRUE(PumpUntil([&] { return ticks.RanWhole(); }));
  }

  // A database of `count` wave files whose titles were edited in the window.
  std::string WriteDatabase(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
      lines += test::FileLine(WriteWave("f" + std::to_string(i) + ".wav")) + "DATA T:New\n";
    }
    return AddDatabase("db", lines);
  }

  // As another program rewrites the list file: one more file.
  void AddFileElsewhere(const std::string& list, const std::string& name) {
    const std::string lines = ReadLines(list) + test::FileLine(WriteWave(name));
    WriteWholeFile(list, lines);
  }

  // As another program rewrites the list file, which the system then dates at `ticks`.
  static void RewriteAt(const std::string& list, const std::string& lines, uint64_t ticks) {
    WriteWholeFile(list, lines);
    test::SetWriteTime(list, ticks);
  }

  void FocusOutside() const { SetFocus(Host().MainWindow()); }

  // The icon that the play button shows last.
  std::string PlayButtonIcon() const {
    std::string icon;
    for (const test::HostCall& call : Host().CallsOf("GetIconThemePointer")) {
      if (call.arguments.at(0).starts_with("gen_play")) icon = call.arguments.at(0);
    }
    return icon;
  }
};

TEST_F(Timers, AnEndedPreviewGoesOnToTheNextFileOnlyWithAutoAdvance) {
  WriteWave("a.wav");
  WriteWave("b.wav");
  // Nothing plays a selected file but the advance, and nothing repeats.
  WriteSetting("autoplay", "0");
  WriteSetting("repeat", "0");
  for (const bool advance : {true, false}) {
    SCOPED_TRACE(advance);
    WriteSetting("autoadvance", advance ? "1" : "0");
    Start();
    GoTo(files_.Path(), 2);
    Select({"a.wav"});
    Settle();
    Host().ClearCalls();
    Run(Command::PreviewPlay);
    ASSERT_EQ(PreviewedFiles(), std::vector<std::string>{files_.Path("a.wav")});

    if (advance) {
      EXPECT_TRUE(PumpUntil([&] { return PreviewedFiles().size() == 2; }));
      EXPECT_EQ(PreviewedFiles().back(), files_.Path("b.wav"));
      EXPECT_EQ(SelectedNames(), std::vector<std::string>{"b.wav"});
      EXPECT_EQ(Host().CallsOf("PlayPreviewImpl").size(), 2u);
    } else {
      // The stop ends the turn that saw the end.
      ASSERT_EQ(PlayButtonIcon(), "gen_play_on");
      EXPECT_TRUE(PumpUntil([&] { return PlayButtonIcon() == "gen_play"; }));
      EXPECT_EQ(PreviewedFiles().size(), 1u);
      EXPECT_EQ(SelectedNames(), std::vector<std::string>{"a.wav"});
      EXPECT_EQ(ControlText(Control::InfoLine), "a.wav");
    }
    Stop();
  }
}

TEST_F(Timers, HidingAFloatingWindowStopsThePreviewAndForgetsTheFile) {
  files_.Write("long.wav", WaveFile(Sine(440, 30 * 8000, 8000), 8000));
  WriteSetting("autoplay", "0");
  Start();
  GoTo(files_.Path(), 1);
  Select({"long.wav"});
  Settle();
  Run(Command::PreviewPlay);
  ASSERT_TRUE(PumpUntil([&] { return ControlText(Control::InfoLine) == "long.wav"; }));
  Host().ClearCalls();

  ASSERT_TRUE(host::OfferCommand(Id(Command::ToggleWindow)));
  ASSERT_TRUE(IsWindow(Window()));
  ASSERT_FALSE(IsWindowVisible(Window()));
  EXPECT_TRUE(PumpUntil([&] { return ControlText(Control::InfoLine).empty(); }));
  EXPECT_FALSE(Host().CallsOf("StopPreview").empty());
  EXPECT_EQ(ControlText(Control::PositionText), "");
}

// A list file that another program rewrote is read again only while the user is elsewhere, and
// never in the middle of the window's own writing of metadata.
TEST_F(Timers, AChangedDatabaseFileIsReadAgainWhileTheFocusIsElsewhere) {
  const std::string list = WriteDatabase(1);
  Start();
  GoTo(list, 1);

  SetFocus(List());
  AddFileElsewhere(list, "g.wav");
  WaitForTurn(Timer::WatchListFile);
  EXPECT_EQ(RowCount(), 1);
  // The change was seen, and is not taken up later.
  FocusOutside();
  WaitForTurn(Timer::WatchListFile);
  EXPECT_EQ(RowCount(), 1);

  AddFileElsewhere(list, "h.wav");
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 3; }));
}

// The view still shows the list as it read it, so an edit of one file must not write that back
// over another program's change to another file.
TEST_F(Timers, AnEditAfterAChangeSeenWithTheFocusInTheWindowKeepsTheOtherProgramsChange) {
  const std::string list =
      AddDatabase("db", test::FileLine(WriteWave("a.wav")) + "DATA t:mine\n" +
                            test::FileLine(WriteWave("b.wav")) + "DATA t:mine\n");
  Start();
  GoTo(list, 2);
  SetFocus(List());
  std::string lines = ReadLines(list);
  lines.replace(lines.rfind("t:mine"), 6, "t:theirs");
  WriteWholeFile(list, lines);
  WaitForTurn(Timer::WatchListFile);

  Select({"a.wav"});
  Run(Command::SetFavorite);
  EXPECT_NE(ReadLines(list).find("t:theirs"), std::string::npos) << ReadLines(list);
}

// The same for the file that the user changes or removes: what the other program changed in its
// lines stays, beside what the user changed; a removed file that it left alone goes.
TEST_F(Timers, AChangeAfterAChangeSeenWithTheFocusInTheWindowKeepsTheOtherProgramsChangeToTheFile) {
  const auto file = [&](const char* name) {
    return test::FileLine(WriteWave(name)) + "DATA t:mine\n";
  };
  const std::string list = AddDatabase("db", file("a.wav") + file("b.wav") + file("c.wav"));
  Start();
  GoTo(list, 3);
  SetFocus(List());
  std::string lines = ReadLines(list);
  lines.replace(lines.find("t:mine"), 6, "t:mine A:theirs");
  lines.replace(lines.find("t:mine", lines.find("b.wav")), 6, "t:theirs");
  WriteWholeFile(list, lines);
  WaitForTurn(Timer::WatchListFile);

  Select({"a.wav"});
  Run(Command::SetFavorite);
  Select({"b.wav", "c.wav"});
  OpenItemMenu(RowOf("b.wav"), "Remove items from database");
  EXPECT_TRUE(PumpUntil([&] { return RowOf("c.wav") < 0; }));
  lines = ReadLines(list);
  std::erase(lines, '"');  // The writer's choice.
  EXPECT_NE(lines.find("a.wav 1 0 1 1\nDATA t:mine A:theirs\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("b.wav 1 0 1 0\nDATA t:theirs\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("c.wav"), std::string::npos) << lines;
  EXPECT_GE(RowOf("b.wav"), 0);
}

// A file that the other program removed from the list, which the view still shows, goes back into
// the list with the user's change of it; the list keeps the other program's change of another.
TEST_F(Timers, AChangeOfAFileThatAnotherProgramRemovedPutsItBackIntoTheList) {
  const std::string first = test::FileLine(WriteWave("a.wav")) + "DATA t:mine\n";
  const std::string list = AddDatabase("db", first + test::FileLine(WriteWave("b.wav")));
  Start();
  GoTo(list, 2);
  SetFocus(List());
  WriteWholeFile(list, first.substr(0, first.find("t:mine")) + "t:theirs\n");
  WaitForTurn(Timer::WatchListFile);

  Select({"b.wav"});
  Run(Command::SetFavorite);
  std::string lines = ReadLines(list);
  std::erase(lines, '"');  // The writer's choice.
  EXPECT_NE(lines.find("a.wav 1 0 1 0\nDATA t:theirs\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("b.wav 1 0 1 1\n"), std::string::npos) << lines;
}

// The system may date two writes within one of its clock's steps alike, so that a rewrite to the
// same size right after the view's read leaves the list file's stamp as it was.
TEST_F(Timers, AnEditKeepsAChangeMadeInTheTickOfTheViewsRead) {
  std::string lines = test::FileLine(WriteWave("a.wav")) + "DATA t:mine\n" +
                      test::FileLine(WriteWave("b.wav")) + "DATA t:mine\n";
  const std::string list = AddDatabase("db", lines);
  Start();
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const uint64_t tick = FileStatus::Ticks(now);
  RewriteAt(list, lines, tick);
  GoTo(list, 2);
  SetFocus(List());
  lines.replace(lines.rfind("t:mine"), 6, "t:ours");
  RewriteAt(list, lines, tick);

  Select({"a.wav"});
  Run(Command::SetFavorite);
  EXPECT_NE(ReadLines(list).find("t:ours"), std::string::npos) << ReadLines(list);
}

// Two rewrites within one second are two changes.
TEST_F(Timers, ADatabaseFileRewrittenTwiceWithinASecondIsReadAgainBothTimes) {
  constexpr uint64_t kSomeWholeSecond = 133'000'000'000'000'000;
  constexpr uint64_t kTicksPerMillisecond = 10'000;
  const std::string list = WriteDatabase(1);
  const std::string lines = ReadLines(list);
  Start();
  GoTo(list, 1);
  FocusOutside();

  const std::string more = lines + test::FileLine(WriteWave("g.wav"));
  RewriteAt(list, more, kSomeWholeSecond + 100 * kTicksPerMillisecond);
  ASSERT_TRUE(PumpUntil([&] { return RowCount() == 2; }));
  RewriteAt(list, more + test::FileLine(WriteWave("h.wav")),
            kSomeWholeSecond + 600 * kTicksPerMillisecond);
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 3; }));
}

TEST_F(Timers, TheDatabaseFileIsNotWatchedWhileMetadataIsWritten) {
  // Enough files for the writing to go on in a dialog of its own, while the timers run.
  const std::string list = WriteDatabase(10);
  Start();
  GoTo(list, 10);
  ListView_SetItemState(List(), -1, LVIS_SELECTED, LVIS_SELECTED);
  int rowsWhileWriting = 0;
  User().ActInDialog(Id(Dialog::Progress), [&](HWND) {
    FocusOutside();
    AddFileElsewhere(list, "g.wav");
    WaitForTurn(Timer::WatchListFile);
    rowsWhileWriting = RowCount();
  });

  OpenItemMenu(0, "Write edited metadata to media");
  ASSERT_TRUE(PumpUntil([&] { return rowsWhileWriting != 0; }));
  EXPECT_EQ(rowsWhileWriting, 10);
}

// A favourite that the list could not take at once reaches it as the tree's menu reads the list,
// and another program then takes it away while the user works in the window. The next edit in the
// view must not bring it back: the list took the favourite since the view read it.
TEST_F(Timers, AFavoriteThatReachedTheListLateStaysAwayOnceAnotherProgramTookItAway) {
  const std::string list = AddDatabase("db", test::FileLine(WriteWave("a.wav")) + "DATA t:mine\n");
  WriteShortcuts({{"db.TervoxFileList", "DB: db"}});
  Start();
  GoTo(list, 1);
  SetFocus(List());
  Select({"a.wav"});
  {
    const UniqueHandle held = HoldFile(list);
    ASSERT_TRUE(held);
    Run(Command::SetFavorite);
  }
  OpenTreeMenu(TreeItem("DB: db"), "");
  std::string lines = ReadLines(list);
  const size_t favorite = lines.find(" 1 0 1 1\n");
  ASSERT_NE(favorite, std::string::npos) << lines;
  lines.replace(favorite, 9, " 1 0 1 0\n");
  WriteWholeFile(list, lines);
  WaitForTurn(Timer::WatchListFile);

  SetFocus(List());
  Select({"a.wav"});
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
  Run(Command::EditFieldFirst);
  lines = ReadLines(list);
  EXPECT_NE(lines.find("DATA T:Mine\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find(" 1 0 1 1\n"), std::string::npos) << lines;
}

}  // namespace
