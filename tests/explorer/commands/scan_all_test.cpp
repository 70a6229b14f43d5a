// Scanning every database of the shortcut list: one job with one dialog, database after database.
#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/list_lines.h"

namespace {

constexpr const char* kDatabases[] = {"s1", "s2", "s3"};

class ScanAll : public ExplorerSession {
 protected:
  void SetUp() override {
    std::vector<std::pair<std::string, std::string>> shortcuts;
    for (const std::string name : kDatabases) {
      const std::string folder = files_.MakeFolder(name);
      WriteWave(name + "/new.wav");
      lists_.push_back(AddDatabase(
          name, test::PathLine(folder) + test::FileLine(files_.Path(name + "/old.wav"))));
      shortcuts.emplace_back(name + ".TervoxFileList", "DB: " + name);
    }
    WriteShortcuts(shortcuts);
    Start();
  }

  bool Holds(int database, const std::string& name) const {
    return ReadLines(lists_[database]).find(name) != std::string::npos;
  }

  // Looks at `done` after every message, so that the test can step in between two of the job's
  // ticks.
  bool HandleMessagesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      MSG message;
      if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        Host().Application().Dispatch(message);
      } else {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      }
    }
    return true;
  }

  std::vector<std::string> lists_;
};

TEST_F(ScanAll, EveryDatabaseIsScannedInOneDialog) {
  Run(Command::ScanAllDatabases);
  std::set<HWND> dialogs;
  ASSERT_TRUE(HandleMessagesUntil([&] {
    if (const HWND dialog = ScanDialog()) dialogs.insert(dialog);
    return !ScanDialog();
  }));
  EXPECT_EQ(dialogs.size(), 1u);
  for (int database = 0; database < std::ssize(lists_); ++database) {
    EXPECT_TRUE(Holds(database, "new.wav")) << ReadLines(lists_[database]);
    EXPECT_TRUE(Holds(database, "old.wav")) << ReadLines(lists_[database]);
  }
}

TEST_F(ScanAll, ACancelDuringTheSecondKeepsItsEntriesAndLeavesTheThirdAlone) {
  const std::string third = ReadLines(lists_[2]);
  Run(Command::ScanAllDatabases);
  ASSERT_TRUE(HandleMessagesUntil([&] { return Holds(0, "new.wav"); }));
  const HWND dialog = ScanDialog();
  ASSERT_TRUE(dialog) << "the second database is being scanned";
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  Settle();

  EXPECT_FALSE(ScanDialog());
  EXPECT_TRUE(Holds(1, "old.wav")) << ReadLines(lists_[1]);
  EXPECT_EQ(ReadLines(lists_[2]), third);
}

// The job and the view hold one database at once: what the user changes in the view meanwhile
// must reach the list that the job writes at its end.
TEST_F(ScanAll, EditsMadeInTheShownDatabaseWhileItIsScannedReachItsList) {
  GoTo(lists_[1], 1);
  Select({"old.wav"});
  Run(Command::ScanAllDatabases);
  ASSERT_TRUE(HandleMessagesUntil([&] { return Holds(0, "new.wav"); }));
  ASSERT_TRUE(ScanDialog()) << "the second database is being scanned";
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
  Run(Command::EditFieldFirst);
  Run(Command::SetFavorite);
  ASSERT_TRUE(HandleMessagesUntil([&] { return !ScanDialog(); }));
  Settle();

  EXPECT_EQ(gIntercepts.renameDialogs.size(), 1u);
  const std::string lines = ReadLines(lists_[1]);
  EXPECT_NE(lines.find("old.wav 1 0 1 1\nDATA T:Mine"), std::string::npos) << lines;
  EXPECT_TRUE(Holds(1, "new.wav")) << lines;
  EXPECT_EQ(RowCount(), 2);
}

// Another host takes away the favourite and the edit of a file of the second database while that
// one is being scanned: the job's copy of the list, read before, must not bring them back.
TEST_F(ScanAll, WhatAnotherHostTookAwayWhileADatabaseIsScannedStaysAway) {
  const std::string old = files_.Path("s2/old.wav");
  const std::string root = test::PathLine(files_.Path("s2"));
  WriteWholeFile(lists_[1], root + test::FileLine(old, test::kFavoriteFlags) + "DATA T:Mine\n");
  Run(Command::ScanAllDatabases);
  ASSERT_TRUE(HandleMessagesUntil([&] { return Holds(0, "new.wav"); }));
  ASSERT_TRUE(ScanDialog()) << "the second database is being scanned";
  WriteWholeFile(lists_[1], root + test::FileLine(old));
  ASSERT_TRUE(HandleMessagesUntil([&] { return !ScanDialog(); }));
  Settle();

  const std::string lines = ReadLines(lists_[1]);
  EXPECT_TRUE(Holds(1, "old.wav")) << lines;
  EXPECT_EQ(lines.find(" 1 0 1 1\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("DATA T:Mine"), std::string::npos) << lines;
  EXPECT_TRUE(Holds(1, "new.wav")) << lines;
}

}  // namespace
