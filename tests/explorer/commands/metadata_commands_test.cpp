// Editing, re-reading and marking the metadata of the selected files.
#include <filesystem>

#include "foundation/wide_text.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/held_file.h"
#include "tests/support/list_lines.h"

namespace {

constexpr int kTitleColumn = 4;
constexpr int kFavoriteColumn = 14;
constexpr int kLengthColumn = 19;
constexpr int kFirstUserColumn = 25;
constexpr Command kEditTitle = Command::EditFieldFirst;

class MetadataCommands : public ExplorerSession {
 protected:
  // A folder whose files were never read takes one edit command to read them.
  void EditTitle(const std::string& answer) { Edit(kEditTitle, answer); }
  void Edit(Command command, const std::string& answer) {
    gIntercepts.renameDialog = [answer](const RenameDialogCall&) { return answer; };
    const size_t asked = gIntercepts.renameDialogs.size();
    for (int tries = 0; tries < 2 && gIntercepts.renameDialogs.size() == asked; ++tries) {
      Run(command);
    }
    EXPECT_EQ(gIntercepts.renameDialogs.size(), asked + 1);
  }
};

TEST_F(MetadataCommands, AnEditInADatabaseGoesToItsListAndNotIntoTheFiles) {
  const std::string a = WriteWave("a.wav");
  const std::string b = WriteWave("b.wav");
  const std::string list =
      AddDatabase("db", test::FileLine(a) + "DATA t:x\n" + test::FileLine(b) + "DATA t:x\n");
  Start();
  GoTo(list, 2);
  Select({"a.wav", "b.wav"});

  EditTitle("A\r\nB");
  const RenameDialogCall& asked = gIntercepts.renameDialogs.at(0);
  EXPECT_EQ(asked.title, "Edit metadata tag");
  EXPECT_EQ(asked.label, "Title:");
  EXPECT_EQ(asked.text, "x");
  EXPECT_EQ(Cell(0, kTitleColumn), "A  B");
  EXPECT_EQ(Cell(1, kTitleColumn), "A  B");
  EXPECT_NE(ReadLines(list).find("T:A  B"), std::string::npos) << ReadLines(list);
  EXPECT_EQ(files_.Read("a.wav"), ReadWholeFile(WriteWave("c.wav")));

  EditTitle("");
  EXPECT_EQ(Cell(0, kTitleColumn), "--");

  gIntercepts.renameDialogs.clear();
  Run(static_cast<Command>(Id(kEditTitle) + 10));  // The sample rate is no one's to edit.
  EXPECT_TRUE(gIntercepts.renameDialogs.empty());
}

TEST_F(MetadataCommands, AFavoriteAndAnEditReachTheCacheAndTheDatabasesThatHoldTheFile) {
  const std::string a = WriteWave("a.wav", "Loop");
  const std::string holding =
      AddDatabase("holding", test::PathLine(files_.Path()) + test::FileLine(a) + "DATA t:Loop\n");
  const std::string other = AddDatabase("other", test::FileLine(files_.Path("elsewhere.wav")));
  const std::string otherBefore = ReadWholeFile(other);
  const auto otherTime = std::filesystem::last_write_time(std::filesystem::path(Widen(other)));
  Start();
  GoTo(files_.Path(), 1);
  Select({"a.wav"});

  Run(Command::SetFavorite);
  EXPECT_EQ(Cell(0, kTitleColumn), "Loop");  // The file was read before its record was cached.
  EditTitle("Mine");
  EXPECT_EQ(Cell(0, kTitleColumn), "Mine");
  EXPECT_NE(CacheFiles().find("T Mine"), std::string::npos) << CacheFiles();
  EXPECT_NE(ReadLines(holding).find("T:Mine"), std::string::npos) << ReadLines(holding);
  EXPECT_NE(ReadLines(holding).find(" 1\nDATA"), std::string::npos) << ReadLines(holding);
  EXPECT_EQ(ReadWholeFile(other), otherBefore);
  EXPECT_EQ(std::filesystem::last_write_time(std::filesystem::path(Widen(other))), otherTime);
  for (const std::string& name : Home().List("MediaDB")) {
    EXPECT_TRUE(name.ends_with(".TervoxFileList")) << name;
  }

  // The file changes on disk, and the database is scanned again.
  WriteWholeFile(a, ReadWholeFile(a) + "more");
  GoTo(holding, 1);
  Run(Command::RescanDatabase);
  EXPECT_TRUE(
      PumpUntil([&] { return ReadLines(holding).find(test::FileLine(a)) == std::string::npos; }));
  Settle();
  EXPECT_NE(ReadLines(holding).find("T:Mine"), std::string::npos) << ReadLines(holding);
  EXPECT_NE(ReadLines(holding).find(" 1\nDATA"), std::string::npos) << ReadLines(holding);
}

// A database may hold a favourite and edits that the folder's cache does not, as one made on
// another computer or kept while the cache was lost. A change made in the folder passes on what it
// changed alone: the database's own favourite, title and user value stay.
TEST_F(MetadataCommands, AChangeInTheFolderKeepsWhatOnlyADatabaseHolds) {
  WriteSetting("user0_key", "Mood");
  WriteSetting("user0_flags", "1");
  const std::string ownLines = "DATA T:Mine\nUSER Mood dark 1\n";
  const std::string favored = AddDatabase(
      "favored", test::FileLine(WriteWave("favored.wav", "Loop"), test::kFavoriteFlags) + ownLines);
  const std::string edited = AddDatabase(
      "edited", test::FileLine(WriteWave("edited.wav", "Loop"), test::kFavoriteFlags) + ownLines);
  Start();
  GoTo(files_.Path(), 2);
  Select({"favored.wav"});
  Run(Command::SetFavorite);
  Select({"edited.wav"});
  Edit(static_cast<Command>(Id(kEditTitle) + 1), "Band");  // The artist.

  for (const std::string& list : {favored, edited}) {
    GoTo(list, 1);
    const std::string lines = ReadLines(list);
    EXPECT_EQ(Cell(0, kTitleColumn), "Mine") << lines;
    EXPECT_NE(lines.find("T:Mine"), std::string::npos) << lines;
    EXPECT_NE(lines.find("USER Mood dark 1"), std::string::npos) << lines;
  }
  EXPECT_NE(Cell(0, kFavoriteColumn), "") << ReadLines(edited);
}

// A database that knows a file by its path alone, as one dropped on it, or by its path, size and
// time, shows none of the file's fields. A favourite set in the folder brings them along.
TEST_F(MetadataCommands, AFavoriteInTheFolderShowsTheFileInADatabaseThatKnewItByItsPathAlone) {
  const std::string scanned = test::FileLine(WriteWave("scanned.wav", "Loop"));
  const std::string dropped = "FILE \"" + WriteWave("dropped.wav", "Drop") + "\" 0 0 0 0\n";
  const std::string list = AddDatabase("db", scanned + dropped);
  Start();
  GoTo(files_.Path(), 2);
  Select({"scanned.wav", "dropped.wav"});
  Run(Command::SetFavorite);

  GoTo(list, 2);
  for (const auto& [name, title] :
       {std::pair{"scanned.wav", "Loop"}, std::pair{"dropped.wav", "Drop"}}) {
    SCOPED_TRACE(name);
    const int row = RowOf(name);
    EXPECT_EQ(Cell(row, kTitleColumn), title) << ReadLines(list);
    EXPECT_NE(Cell(row, kLengthColumn), "");
    EXPECT_NE(Cell(row, kFavoriteColumn), "");
  }
}

TEST_F(MetadataCommands, ARereadKeepsTheFavoriteAndWhatTheUserChoseToKeep) {
  WriteSetting("user0_key", "IXML:MOOD");
  WriteSetting("user0_desc", "Mood");
  WriteSetting("user0_flags", "1");
  WriteWave("a.wav", "Loop");
  Start();
  GoTo(files_.Path(), 1);
  Select({"a.wav"});
  Run(Command::SetFavorite);
  EditTitle("Mine");
  Edit(Command::EditUserColumnFirst, "calm");
  ASSERT_EQ(Cell(0, kFirstUserColumn), "calm");

  User().ClickInMessageBox(IDYES);
  Run(Command::RereadMetadata);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Metadata Warning");
  EXPECT_EQ(Cell(0, kTitleColumn), "Mine");
  EXPECT_EQ(Cell(0, kFirstUserColumn), "calm");
  EXPECT_NE(Cell(0, 14), "");

  User().ClickInMessageBox(IDNO);
  Run(Command::RereadMetadata);
  EXPECT_EQ(Cell(0, kTitleColumn), "Loop");
  EXPECT_EQ(Cell(0, kFirstUserColumn), "");
  EXPECT_NE(Cell(0, 14), "");
}

// Another program holds the file: it keeps what was known of it, and a later re-read reads it.
TEST_F(MetadataCommands, ARereadOfAFileThatCannotBeOpenedKeepsWhatWasKnown) {
  const std::string path = WriteWave("a.wav", "Loop");
  Start();
  GoTo(files_.Path(), 1);
  Select({"a.wav"});
  Run(Command::SetFavorite);
  ASSERT_EQ(Cell(0, kTitleColumn), "Loop");
  const std::string length = Cell(0, kLengthColumn);
  ASSERT_NE(length, "");
  WriteWave("a.wav", "Changed");
  {
    const UniqueHandle held = HoldFile(path);
    ASSERT_TRUE(held);
    Run(Command::RereadMetadata);
    EXPECT_EQ(Cell(0, kTitleColumn), "Loop");
    EXPECT_EQ(Cell(0, kLengthColumn), length);
  }
  Run(Command::RereadMetadata);
  EXPECT_EQ(Cell(0, kTitleColumn), "Changed");
  EXPECT_NE(Cell(0, kFavoriteColumn), "");
}

TEST_F(MetadataCommands, TheImageCommandsRefuseWhatTheyCannotDo) {
  WriteWave("a.wav");
  WriteWave("b.wav");
  Start();
  GoTo(files_.Path(), 2);

  Select({"a.wav", "b.wav"});
  Run(Command::ShowImage);
  Run(Command::EditImage);
  Select({"a.wav"});
  Run(Command::ShowImage);
  Run(Command::EditImage);

  std::vector<std::string> texts;
  for (const MessageBoxSeen& box : Boxes()) {
    EXPECT_EQ(box.title, "Image Metadata Error");
    texts.push_back(box.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Error: displaying image metadata is only supported for one file at a time.",
                       "Error: adding image metadata is only supported for one file at a time.",
                       "Error: media contains no image metadata.",
                       "Error: adding image metadata is not supported for this file type.",
                   }));
}

}  // namespace
