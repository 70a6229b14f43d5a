// A hand-written list file: what the window shows of it, and what a change leaves of its lines.
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/held_file.h"
#include "tests/support/list_lines.h"

namespace {

constexpr int kSizeColumn = 1;
constexpr int kTitleColumn = 4;
constexpr int kArtistColumn = 5;
constexpr int kFavoriteColumn = 14;

class DatabaseLines : public ExplorerSession {};

TEST_F(DatabaseLines, AChangeLeavesTheLinesOfOtherFilesByteForByte) {
  const std::string first = WriteWave("x.wav");
  const std::string second = WriteWave("long.wav");
  const std::string third = WriteWave("third.wav");
  const std::string commentLines =
      test::FileLine(second) + "DATA c:" + std::string(5000, 'c') + "\n";
  const std::string block = "<X\n  " + test::FileLine(files_.Path("hidden.wav")) + ">\n";
  const std::string list =
      AddDatabase("db", "file " + first + " 0x10 0 5 -2\nDATA t:Intro A: b:\n" + commentLines +
                            block + test::FileLine(third));
  Start();
  GoTo(list, 3);
  const int row = RowOf("x.wav");
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(row, kSizeColumn), "16 bytes  ");
  EXPECT_EQ(Cell(row, kTitleColumn), "Intro");
  EXPECT_EQ(Cell(row, kArtistColumn), "--");
  EXPECT_EQ(RowOf("hidden.wav"), -1);

  Select({"third.wav"});
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("renamed"); };
  Run(Command::RenameFile);
  EXPECT_TRUE(PumpUntil([&] { return RowOf("renamed.wav") >= 0; }));
  const std::string lines = ReadLines(list);
  EXPECT_NE(lines.find(commentLines), std::string::npos) << lines.substr(0, 300);
  EXPECT_NE(lines.find(block), std::string::npos) << lines.substr(0, 300);
  EXPECT_NE(lines.find("renamed.wav"), std::string::npos);
}

// A damaged file line stays; its DATA line, which belongs to no file, goes, lest another reader
// end its reading there now that no file comes before it.
TEST_F(DatabaseLines, RemovingFilesLeavesTheLinesThatCouldNotBeRead) {
  const std::string gone = WriteWave("gone.wav");
  const std::string damaged = "FILM \"" + files_.Path("lost.wav") + "\" 1 0 1 0\n";
  const std::string kept = test::FileLine(WriteWave("kept.wav")) + "DATA T:Kept\n";
  const std::string list =
      AddDatabase("db", test::FileLine(gone) + "DATA T:Gone\n" + damaged + "DATA T:Lost\n" + kept);
  Start();
  GoTo(list, 2);
  Select({"gone.wav"});
  OpenItemMenu(RowOf("gone.wav"), "Remove items from database");
  EXPECT_TRUE(PumpUntil([&] { return RowOf("gone.wav") < 0; }));
  EXPECT_EQ(ReadLines(list), damaged + kept);
}

// As while another program reads the list: the edit waits for it, and reaches it before the view
// reads the list again.
TEST_F(DatabaseLines, AnEditThatTheListCannotTakeNowReachesItLater) {
  const std::string path = WriteWave("a.wav");
  const std::string list = AddDatabase("db", test::FileLine(path));
  Start();
  GoTo(list, 1);
  Select({"a.wav"});
  {
    const UniqueHandle held = HoldFile(list);
    ASSERT_TRUE(held);
    gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
    Run(Command::EditFieldFirst);
    Run(Command::SetFavorite);
    ASSERT_EQ(Cell(0, kTitleColumn), "Mine");
    GoTo(files_.Path(), 1);
  }
  GoTo(list, 1);
  EXPECT_EQ(Cell(0, kTitleColumn), "Mine");
  EXPECT_NE(Cell(0, kFavoriteColumn), "");
  EXPECT_NE(ReadLines(list).find(" 1\nDATA T:Mine\n"), std::string::npos) << ReadLines(list);
}

}  // namespace
