// A hand-written list file: what the window shows of it, and what a change leaves of its lines.
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/held_file.h"
#include "tests/support/list_by_the_rules.h"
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

// A rename and favourites in a folder's view reach a damaged database as a reader by the rules
// takes it: the files it reads get the change, every other line stays as it was, a line that
// cannot be read too, and the one line that belongs to no file goes, lest another reader give it
// to the renamed file. Past the line where reading ends the file keeps its lines as they were.
TEST_F(DatabaseLines, ARenameAndFavouritesInAFolderReachADamagedDatabaseByItsRules) {
  const std::string a = WriteWave("a.wav");
  const std::string c = WriteWave("c.wav");
  const std::string d = WriteWave("d.wav");
  const std::string cut = "FILE \"" + files_.Path("b.wav") + " 1 0 1 0\n";
  const std::string past = test::FileLine(d) + "DATA T:D";  // The last line, without its end.
  const std::string list = AddDatabase(
      "db", test::PathLine(files_.Path()) + test::FileLine(a) + "DATA T:A\r\n" + cut +
                "DATA T:B\n" + test::FileLine(c) + "DATA T:C\r\nUSER k c 1\n>\r\n" + past);
  WriteShortcuts({{"db.TervoxFileList", "DB"}});
  Start();
  GoTo(files_.Path(), 3);
  Select({"a.wav"});
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("a2"); };
  Run(Command::RenameFile);
  ASSERT_TRUE(PumpUntil([&] { return RowOf("a2.wav") >= 0; }));
  for (const char* name : {"c.wav", "d.wav"}) {
    Select({name});
    Run(Command::SetFavorite);
    ASSERT_TRUE(PumpUntil([&] { return Cell(RowOf(name), kFavoriteColumn) != ""; })) << name;
  }
  const std::string lines = ReadLines(list);
  const std::string a2 = files_.Path("a2.wav");
  const std::vector<std::string> expected = {"PATH " + files_.Path(), a2 + " 1 1: T=A",
                                             c + " 1 1: flags=1 T=C user:k*=c"};
  const test::FoundList found = test::ReadListByTheRules(lines);
  std::vector<std::string> described;
  for (const std::string& folder : found.folders) described.push_back("PATH " + folder);
  for (const test::FoundFile& file : found.files) described.push_back(test::Describe(file));
  EXPECT_EQ(described, expected) << lines;
  EXPECT_NE(lines.find(cut + test::FileLine(c).substr(0, 5)), std::string::npos) << lines;
  EXPECT_TRUE(lines.ends_with(">\n" + past + "\n")) << lines;
  EXPECT_EQ(lines.find("T:B"), std::string::npos) << lines;

  GoTo(list, 2);
  EXPECT_EQ(Cell(RowOf("a2.wav"), kTitleColumn), "A");
  EXPECT_NE(Cell(RowOf("c.wav"), kFavoriteColumn), "");
  EXPECT_EQ(RowOf("d.wav"), -1);
}

}  // namespace
