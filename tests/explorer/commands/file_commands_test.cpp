// Deleting, copying, pasting and making folders from the window.
#include <commctrl.h>
#include <shlobj.h>

#include "foundation/file_lock.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/list_lines.h"
#include "tests/support/swapped_disks.h"
#include "tests/support/unreachable_folder.h"

namespace {

constexpr int kTitleColumn = 4;
constexpr int kFavoriteColumn = 14;

class FileCommands : public ExplorerSession {
 protected:
  // Puts the pointer over the middle of the list, where a paste lands.
  void PointAtList() const {
    RECT list;
    GetWindowRect(List(), &list);
    SetCursorPos((list.left + list.right) / 2, (list.top + list.bottom) / 2);
  }
};

TEST_F(FileCommands, DeleteAsksWithTheFirstPathsAndSelectsTheRowThatMovedUp) {
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
    WriteWave(name + std::string(".wav"));
  Start();
  GoTo(files_.Path(), 8);
  Select({"b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav"});
  // Where the recycle bin cannot take a file, the host asks before it deletes it for good.
  onDialog = [](HWND dialog, const std::string&) { PostMessageW(dialog, WM_COMMAND, IDYES, 0); };

  User().ClickInMessageBox(IDOK);
  Run(Command::RecycleFiles);
  const std::vector<MessageBoxSeen> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Confirm Delete");
  const auto path = [this](const char* name) { return files_.Path(name); };
  EXPECT_EQ(boxes[0].text, "Recycle 6 files?\r\n\r\n" + path("b.wav") + "\r\n" + path("c.wav") +
                               "\r\n" + path("d.wav") + "\r\n" + path("e.wav") +
                               "\r\n+ 2 more files");
  ASSERT_EQ(gIntercepts.deletedLists.size(), 1u);
  EXPECT_EQ(gIntercepts.deletedLists[0].size(), 6u);
  EXPECT_TRUE(gIntercepts.deleteRecycled[0]);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 2; }));
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"h.wav"});
  EXPECT_FALSE(files_.Exists("b.wav"));
}

TEST_F(FileCommands, ACancelledDeleteKeepsEverything) {
  WriteWave("a.wav");
  Start();
  GoTo(files_.Path(), 1);
  Select({"a.wav"});
  User().ClickInMessageBox(IDCANCEL);
  Run(Command::DeleteFiles);
  const std::vector<MessageBoxSeen> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Delete 1 file?\r\n\r\n" + files_.Path("a.wav"));
  EXPECT_TRUE(gIntercepts.deletedLists.empty());
  EXPECT_TRUE(files_.Exists("a.wav"));
}

TEST_F(FileCommands, ADatabaseKeepsTheFilesThatCouldNotBeDeleted) {
  const std::string kept = WriteWave("kept.wav");
  const std::string gone = WriteWave("gone.wav");
  const std::string offline = test::UnreachableFolder() + "\\away.wav";
  const std::string list =
      AddDatabase("db", test::PathLine(files_.Path()) + test::FileLine(kept) + "DATA T:Mine\n" +
                            test::FileLine(gone) + "DATA T:Old\n" +
                            test::FileLine(offline, test::kFavoriteFlags) + "DATA T:Far\n");
  gIntercepts.deleteFiles = [&](const std::vector<std::string>& paths, bool) {
    for (const std::string& path : paths) {
      if (path == gone) DeleteFileA(path.c_str());
    }
    return false;
  };
  Start();
  GoTo(list, 3);
  Select({"kept.wav", "gone.wav", "away.wav"});
  Run(Command::DeleteFilesUnasked);

  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 2; }));
  const std::string lines = ReadLines(list);
  EXPECT_NE(lines.find("kept.wav\" 1 0 1 0\nDATA T:Mine"), std::string::npos) << lines;
  EXPECT_NE(lines.find("away.wav\" 1 0 1 1\nDATA T:Far"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("gone.wav"), std::string::npos) << lines;
}

// The file goes while another program holds the list, which then cannot take the removal: as
// while it writes the list, or while it reads it, when the list shows the removal to the window's
// reads meanwhile. The database must not keep naming the file, with its favourite and edit, once
// the list is free again: a new file saved under the name would come up with them.
TEST_F(FileCommands, ADatabaseThatCouldNotTakeADeletionAtOnceForgetsTheFileLater) {
  gIntercepts.deleteFiles = [](const std::vector<std::string>& paths, bool) {
    for (const std::string& path : paths) DeleteFileA(path.c_str());
    return true;
  };
  Start();
  for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    SCOPED_TRACE(sharing ? "held for reading" : "held");
    const std::string kept = WriteWave("kept.wav");
    const std::string gone = WriteWave("gone.wav");
    const std::string list = AddDatabase(
        "db", test::FileLine(kept) + test::FileLine(gone, test::kFavoriteFlags) + "DATA T:Mine\n");
    GoTo(files_.Path());
    GoTo(list, 2);
    Select({"gone.wav"});
    {
      const UniqueHandle held(NullIfInvalid(
          YVK_CreateFileUTF8(list.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0)));
      ASSERT_TRUE(held);
      Run(Command::DeleteFilesUnasked);
      Settle();
      ASSERT_FALSE(YVK_StatUTF8(gone.c_str()));
      if (sharing) {
        GoTo(files_.Path());
        GoTo(list);
        EXPECT_GE(RowOf("kept.wav"), 0);
        EXPECT_LT(RowOf("gone.wav"), 0);
      }
    }
    GoTo(files_.Path());
    GoTo(list);
    EXPECT_GE(RowOf("kept.wav"), 0);
    EXPECT_LT(RowOf("gone.wav"), 0);
    EXPECT_EQ(ReadLines(list).find("gone.wav"), std::string::npos) << ReadLines(list);
  }
}

// Another disk in the drive has none of the database's files, nor the folder it was scanned from:
// deleting them there removes nothing, and the entries stay for when their disk is back.
TEST_F(FileCommands, ADatabaseKeepsTheFilesOfADiskThatIsNotInItsDrive) {
  test::SwappedDisks drive;
  WriteWave("disk/Samples/kick.wav");
  files_.MakeFolder("other disk");
  const std::string kick = drive.Path("Samples\\kick.wav");
  const std::string list = AddDatabase(
      "db", test::PathLine(drive.Path("Samples")) + test::FileLine(kick) + "DATA T:Mine\n");
  gIntercepts.deleteFiles = [](const std::vector<std::string>& paths, bool) {
    for (const std::string& path : paths) DeleteFileA(path.c_str());
    return false;
  };
  Start();
  drive.Insert(files_.Path("other disk"));
  GoTo(list, 1);
  Select({"kick.wav"});
  Run(Command::DeleteFilesUnasked);
  ASSERT_EQ(gIntercepts.deletedLists.size(), 1u);
  EXPECT_EQ(RowCount(), 1);
  const std::string lines = ReadLines(list);
  EXPECT_NE(lines.find("kick.wav\" 1 0 1 0\nDATA T:Mine"), std::string::npos) << lines;

  drive.Insert(files_.Path("disk"));
  Select({"kick.wav"});
  Run(Command::DeleteFilesUnasked);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 0; }));
  EXPECT_FALSE(files_.Exists("disk/Samples/kick.wav"));
  EXPECT_EQ(ReadLines(list).find("kick.wav"), std::string::npos) << ReadLines(list);
}

// Below a drive's root, which is there whatever disk is in, the database's other files show which
// disk is: the entry of a file whose folder was deleted goes only while its own disk is in.
TEST_F(FileCommands, ADatabaseOfADrivesRootForgetsTheFilesOfADeletedFolderOnItsOwnDisk) {
  test::SwappedDisks drive;
  WriteWave("disk/Drums/kick.wav");
  files_.MakeFolder("other disk/Loops");
  const std::string list = AddDatabase(
      "db", test::PathLine(drive.Root()) + test::FileLine(drive.Path("Drums\\kick.wav")) +
                test::FileLine(drive.Path("Hats\\hat.wav")) + "DATA T:Mine\n");
  Start();
  drive.Insert(files_.Path("other disk"));
  GoTo(list, 2);
  Select({"Hats\\hat.wav"});
  Run(Command::DeleteFilesUnasked);
  ASSERT_EQ(gIntercepts.deletedLists.size(), 1u);
  EXPECT_EQ(RowCount(), 2);
  EXPECT_NE(ReadLines(list).find("hat.wav\" 1 0 1 0\nDATA T:Mine"), std::string::npos)
      << ReadLines(list);

  drive.Insert(files_.Path("disk"));
  Select({"Hats\\hat.wav"});
  Run(Command::DeleteFilesUnasked);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 1; }));
  const std::string lines = ReadLines(list);
  EXPECT_EQ(lines.find("hat.wav"), std::string::npos) << lines;
  EXPECT_NE(lines.find("kick.wav"), std::string::npos) << lines;
}

// The files that the user deletes from a database's view were there just before: their entries go
// also when nothing else that the database lists is left to show which disk is in.
TEST_F(FileCommands, ADatabaseOfADrivesRootForgetsTheLastFilesDeletedFromItsRoot) {
  test::SwappedDisks drive;
  std::string lines = test::PathLine(drive.Root());
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
    WriteWave(std::string("disk/") + name);
    lines += test::FileLine(drive.Path(name)) + "DATA T:Mine\n";
  }
  const std::string list = AddDatabase("db", lines);
  Start();
  drive.Insert(files_.Path("disk"));
  GoTo(list, 3);
  Select({"a.wav"});
  Run(Command::DeleteFilesUnasked);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 2; }));
  Select({"b.wav", "c.wav"});
  Run(Command::DeleteFilesUnasked);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 0; }));
  EXPECT_FALSE(files_.Exists("disk/c.wav"));
  EXPECT_EQ(ReadLines(list).find("FILE"), std::string::npos) << ReadLines(list);
}

TEST_F(FileCommands, DeleteLeavesDrivesOut) {
  Start();
  GoTo("My Computer");
  ASSERT_GT(RowCount(), 0);
  ListView_SetItemState(List(), -1, LVIS_SELECTED, LVIS_SELECTED);
  Run(Command::DeleteFilesUnasked);
  EXPECT_TRUE(gIntercepts.deletedLists.empty());
}

// While another host's moves hold the note of moves in progress, a rename through the host's
// dialog waits a moment for them and is then made without a line in their note; the file keeps
// its edit and its favourite in the database, the cache and the list.
TEST_F(FileCommands, ARenameWhileAnotherHostsMovesHoldTheirNoteKeepsTheFileKnown) {
  const std::string path = WriteWave("kick.wav");
  const std::string list = AddDatabase("db", test::FileLine(path));
  Start();
  GoTo(list, 1);
  Select({"kick.wav"});
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
  Run(Command::EditFieldFirst);
  Run(Command::SetFavorite);
  gIntercepts.renameDialog = nullptr;
  const std::string theirs = "C:\\theirs.wav\tC:\\moved.wav\n";
  const std::string note = Home().Write("MetadataCaches/moves-in-progress.txt", theirs);
  UniqueHandle held = YVK_LockForWriting(note);
  ASSERT_TRUE(held);

  User().TypeInPrompt("snare");
  Run(Command::RenameFile);
  ASSERT_TRUE(PumpUntil([&] { return RowOf("snare.wav") >= 0; }));
  EXPECT_EQ(files_.List(), std::vector<std::string>{"snare.wav"});
  EXPECT_EQ(Cell(RowOf("snare.wav"), kTitleColumn), "Mine");
  EXPECT_NE(Cell(RowOf("snare.wav"), kFavoriteColumn), "");
  const std::string lines = ReadLines(list);
  EXPECT_EQ(lines.find("kick.wav"), std::string::npos) << lines;
  EXPECT_NE(lines.find(files_.Path("snare.wav")), std::string::npos) << lines;
  Stop();
  held = {};
  const std::string caches = CacheFiles();
  EXPECT_EQ(caches.find("kick.wav"), std::string::npos) << caches;
  EXPECT_NE(caches.find("snare.wav"), std::string::npos) << caches;
  EXPECT_EQ(Home().Read("MetadataCaches/moves-in-progress.txt"), theirs);
}

TEST_F(FileCommands, APastedFileIsCopiedUnderAFreeNameAndSelected) {
  WriteWave("kick.wav");
  Start();
  GoTo(files_.Path(), 1);
  Select({"kick.wav"});
  Run(Command::CopyFiles);

  PointAtList();
  Run(Command::PasteFiles);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 2; }));
  Run(Command::PasteFiles);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 3; }));
  EXPECT_EQ(files_.Read("kick copy 2.wav"), files_.Read("kick.wav"));
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"kick copy 2.wav"});
}

TEST_F(FileCommands, APasteAwayFromTheListAndTheTreeDoesNothing) {
  WriteWave("kick.wav");
  Start();
  GoTo(files_.Path(), 1);
  Select({"kick.wav"});
  Run(Command::CopyFiles);

  RECT window;
  GetWindowRect(Window(), &window);
  SetCursorPos(window.right + 50, window.bottom + 50);
  Run(Command::PasteFiles);
  Settle();
  EXPECT_EQ(files_.List(), std::vector<std::string>{"kick.wav"});
}

// Someone else's block may claim names past its end.
TEST_F(FileCommands, ADamagedClipboardBlockIsIgnored) {
  WriteWave("kick.wav");
  Start();
  GoTo(files_.Path(), 1);
  for (const DWORD offset : {DWORD{4}, DWORD{200}}) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 24);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = offset;
    header->fWide = TRUE;
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(Window()));
    EmptyClipboard();
    SetClipboardData(CF_HDROP, block);
    CloseClipboard();

    PointAtList();
    Run(Command::PasteFiles);
    Settle();
    EXPECT_EQ(files_.List(), std::vector<std::string>{"kick.wav"});
  }
}

TEST_F(FileCommands, ANewFolderNeedsAPlainName) {
  Start();
  GoTo(files_.Path(), 0);
  for (const char* name : {"..\\up", "a/b", "c:x", ".", "..", ""}) {
    gIntercepts.renameDialog = [name](const RenameDialogCall&) { return std::string(name); };
    Run(Command::CreateFolder);
  }
  gIntercepts.renameDialog = [](const RenameDialogCall& call) {
    EXPECT_EQ(call.title, "Create folder");
    EXPECT_EQ(call.label, "Name:");
    return std::string("Loops");
  };
  Run(Command::CreateFolder);
  EXPECT_EQ(files_.List(), std::vector<std::string>{"Loops"});
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 1; }));
}

TEST_F(FileCommands, NoFolderIsMadeWhereTheViewIsNoFolder) {
  const std::string list = AddDatabase("db", "");
  Start();
  for (const std::string& location : {list, std::string("My Computer")}) {
    GoTo(location);
    gIntercepts.renameDialogs.clear();
    gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("New"); };
    Run(Command::CreateFolder);
    EXPECT_TRUE(gIntercepts.renameDialogs.empty()) << location;
  }
}

}  // namespace
