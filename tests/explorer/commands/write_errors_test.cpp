// Files that refuse the written tags: one report for the whole batch, with a progress dialog for
// a large one.
#include <commctrl.h>

#include "foundation/windows_handle.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/held_file.h"

namespace {

class WriteErrors : public ExplorerSession {
 protected:
  // Files with an edited title, all selected and then locked by another program.
  void PrepareFiles(int count) {
    for (int i = 0; i < count; ++i) WriteWave("f" + std::to_string(100 + i) + ".wav");
    Start();
    GoTo(files_.Path(), count);
    ListView_SetItemState(List(), -1, LVIS_SELECTED, LVIS_SELECTED);
    gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
    for (int tries = 0; tries < 2 && gIntercepts.renameDialogs.empty(); ++tries) {
      Run(Command::EditFieldFirst);
    }
    ASSERT_EQ(gIntercepts.renameDialogs.size(), 1u);
    for (const std::string& name : files_.List()) {
      locks_.push_back(HoldFile(files_.Path(name)));
      ASSERT_TRUE(locks_.back()) << name;
    }
    // The progress dialog ends by itself.
    User().ActInDialog(Id(Dialog::Progress), [](HWND) {});
  }

  // One for each file that failed.
  int FileLines(const std::string& report) const {
    int lines = 0;
    for (size_t at = 0; (at = report.find("\r\n" + files_.Path("f"), at)) != std::string::npos;
         ++at)
      ++lines;
    return lines;
  }

  std::vector<UniqueHandle> locks_;
};

TEST_F(WriteErrors, ALargeBatchShowsProgressAndAShortenedReport) {
  PrepareFiles(24);
  OpenItemMenu(0, "Write edited metadata to media");
  EXPECT_TRUE(PumpUntil([this] { return !Boxes().empty(); }, std::chrono::seconds(60)));
  const auto dialogs = User().QuestionsOf(test::Question::Kind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, "Updating Metadata");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Metadata Write Error");
  const std::string report = Boxes()[0].text;
  EXPECT_EQ(FileLines(report), 20) << report;
  EXPECT_TRUE(report.ends_with(".wav: could not be opened\r\n+ 4 more files had errors")) << report;
  EXPECT_NE(report.find("\r\n" + files_.Path("f100.wav") + ": "), std::string::npos) << report;
  EXPECT_EQ(files_.List().size(), 24u);  // No file left beside them.
}

TEST_F(WriteErrors, ASmallBatchRunsWithoutADialog) {
  PrepareFiles(9);
  OpenItemMenu(0, "Write edited metadata to media");
  EXPECT_TRUE(PumpUntil([this] { return !Boxes().empty(); }));
  EXPECT_TRUE(User().QuestionsOf(test::Question::Kind::Dialog).empty());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(FileLines(Boxes()[0].text), 9) << Boxes()[0].text;
}

// The host writes a whole new file beside each one, which cannot take its place: when a file lies
// at the old file's name already, which may be the user's own, or when a player reads the file and
// keeps it from being moved. Each file and what lay beside it stay as they were, the new file goes
// and the report names the file.
TEST_F(WriteErrors, AFileThatCannotBeSwappedStaysAsItWasWithOnlyWhatLayBesideIt) {
  const std::string oldBeside = WriteWave("f100.wav");
  const std::string read = WriteWave("f101.wav");
  const std::string wave = files_.Read("f100.wav");
  Start();
  GoTo(files_.Path(), 2);
  ListView_SetItemState(List(), -1, LVIS_SELECTED, LVIS_SELECTED);
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
  for (int tries = 0; tries < 2 && gIntercepts.renameDialogs.empty(); ++tries) {
    Run(Command::EditFieldFirst);
  }
  files_.Write("f100.wav-old", "older");
  const UniqueHandle player(NullIfInvalid(CreateFileA(read.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                      nullptr, OPEN_EXISTING, 0, nullptr)));
  ASSERT_TRUE(player);

  OpenItemMenu(0, "Write edited metadata to media");
  ASSERT_TRUE(PumpUntil([this] { return !Boxes().empty(); }));
  const std::string report = Boxes()[0].text;
  for (const std::string& path : {oldBeside, read}) {
    EXPECT_NE(report.find("\r\n" + path + ": could not be written (the file may be in use)"),
              std::string::npos)
        << report;
  }
  EXPECT_EQ(FileLines(report), 2) << report;
  EXPECT_EQ(files_.List(), (std::vector<std::string>{"f100.wav", "f100.wav-old", "f101.wav"}));
  EXPECT_TRUE(files_.Read("f100.wav") == wave);
  EXPECT_TRUE(files_.Read("f101.wav") == wave);
  EXPECT_EQ(files_.Read("f100.wav-old"), "older");
}

}  // namespace
