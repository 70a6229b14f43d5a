#include "library/scan_job.h"

#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "library/current_search.h"
#include "library/database.h"
#include "library/library_options.h"
#include "library/list_file.h"
#include "tests/library/library_fixture.h"
#include "tests/support/list_lines.h"
#include "tests/support/swapped_disks.h"
#include "tests/support/unreachable_folder.h"

namespace {

class Scan : public LibraryTest {
 protected:
  static Texts Run(const std::string& list, ScanModes mode) {
    EXPECT_TRUE(ScanJob::StartOnListFile(list, mode));
    RunScanToEnd();
    return Describe(ReadDatabase(list).entries);
  }
};

TEST_F(Scan, BuildsASortedDatabaseOfATree) {
  const std::string path = files_.Write("m/z\u00E9.wav", "TITLE=Z\n");
  files_.Write("m/sub/a.mp3", "TITLE=A\n");
  files_.Write("m/b.fxp");
  for (const char* skipped : {"m/note.txt", "m/link.lnk", "m/.dot.wav", "m/.git/c.wav"})
    files_.Write(skipped);

  const ListContent content = ReadDatabase(ScanIntoDatabase("m"));
  ASSERT_EQ(Describe(content.entries),
            (Texts{"b.fxp: none", "a.mp3: TITLE=A", "z\u00E9.wav: TITLE=Z"}));
  EXPECT_EQ(content.entries[2]->size, 8u);
  EXPECT_EQ(content.rootPaths, Texts{files_.Path("m")});
  EXPECT_EQ(SavedInCache(path), "TITLE=Z");
  EXPECT_EQ(gExplorer.reloads, 1);
}

// A file on a drive that does not answer is not known to be missing, and keeps its place.
TEST_F(Scan, ARescanKeepsUserDataAndOnlyRemovingDropsMissingFiles) {
  const std::string changed = files_.Write("m/changed.wav", "TITLE=New\n");
  const std::string list = AddDatabase(
      "db", test::PathLine(files_.Path("m")) +
                test::FileLine(files_.Path("m/a-gone.wav"), test::kFavoriteFlags) +
                "DATA t:Gone\n" + test::FileLine(changed, test::kFavoriteFlags) +
                "DATA t:Old A:Me\nUSER Mood dark 1\n" + test::FileLine(AsciiUpper(changed)) +
                test::FileLine(test::UnreachableFolder() + "\\away.wav", test::kFavoriteFlags) +
                "DATA T:Far\n");
  const std::string kept = "changed.wav: flags=1 TITLE=New ARTIST*=Me Mood*=dark";
  const std::string away = "away.wav: flags=1 TITLE*=Far";

  EXPECT_EQ(Run(list, ScanMode::RescanChanged),
            (Texts{"a-gone.wav: flags=1 TITLE=Gone", kept, away}));
  EXPECT_EQ(Run(list, {ScanMode::RemoveMissing, ScanMode::CheckOnly}), (Texts{kept, away}));
  EXPECT_EQ(gHost.sourcesOpened, 1);
}

// While another disk is in the drive, or none, the files of the one scanned are not known to be
// deleted: neither the folder the database was scanned from nor, for a file from elsewhere, its
// own folder is there. Another disk has a root too, so below a drive's root what the database lists
// tells which disk is in: a folder of its files, or a file, must be there. Once the disk is back,
// the files deleted from it go, and so do those of a deleted folder.
TEST_F(Scan, RemovingMissingFilesKeepsThoseOfADiskThatIsNotInItsDrive) {
  enum class Fate { Stays, Deleted, DeletedWithItsFolder };
  struct Listed {
    std::string_view name;   // On the disk.
    std::string_view lines;  // Those after its FILE line.
    Fate fate;
  };
  const struct {
    const char* database;
    std::string_view scanned;  // On the disk; empty for the whole drive.
    std::vector<Listed> listed;
    Texts shown;  // Until files are deleted.
  } cases[] = {
      {"folder",
       "Samples",
       {{"Samples\\kick.wav", "DATA T:Mine\n", Fate::Stays},
        {"Samples\\snare.wav", "USER Mood dark 1\n", Fate::Deleted},
        {"Loose\\loose.wav", "DATA C:Dropped\n", Fate::Deleted}},
       {"loose.wav: flags=1 COMMENT*=Dropped", "kick.wav: flags=1 TITLE*=Mine",
        "snare.wav: flags=1 Mood*=dark"}},
      {"drive",
       "",
       {{"Drums\\kick.wav", "DATA T:Mine\n", Fate::Stays},
        {"Drums\\snare.wav", "USER Mood dark 1\n", Fate::Deleted},
        {"Hats\\hat.wav", "DATA C:Open\n", Fate::DeletedWithItsFolder}},
       {"kick.wav: flags=1 TITLE*=Mine", "snare.wav: flags=1 Mood*=dark",
        "hat.wav: flags=1 COMMENT*=Open"}},
  };
  for (const auto& c : cases) {
    test::SwappedDisks drive;
    const std::string disk = JoinPath(c.database, "disk");
    // Another disk, with a folder that the database does not list.
    const std::string otherDisk = files_.MakeFolder(JoinPath(c.database, "other disk"));
    files_.MakeFolder(JoinPath(JoinPath(c.database, "other disk"), "Loops"));
    std::string lines = test::PathLine(drive.Path(c.scanned));
    for (const Listed& file : c.listed) {
      files_.Write(JoinPath(disk, file.name), "TITLE=On the disk\n");
      lines +=
          test::FileLine(drive.Path(file.name), test::kFavoriteFlags) + std::string(file.lines);
    }
    const std::string list = AddDatabase(c.database, lines);
    const auto removeMissing = [&] {
      WriteWholeFile(list, lines);
      return Run(list, {ScanMode::RemoveMissing, ScanMode::CheckOnly});
    };

    drive.Insert(otherDisk);
    EXPECT_EQ(removeMissing(), c.shown) << c.database << ": another disk";
    drive.Eject();
    EXPECT_EQ(removeMissing(), c.shown) << c.database << ": no disk";
    drive.Insert(files_.Path(disk));
    EXPECT_EQ(removeMissing(), c.shown) << c.database << ": the disk";
    for (const Listed& file : c.listed) {
      const std::string path = files_.Path(JoinPath(disk, file.name));
      if (file.fate != Fate::Stays) {
        ASSERT_TRUE(DeleteFileA(path.c_str())) << path;
      }
      if (file.fate == Fate::DeletedWithItsFolder) {
        ASSERT_TRUE(RemoveDirectoryA(std::string(FolderPart(path)).c_str())) << path;
      }
    }
    EXPECT_EQ(removeMissing(), Texts{"kick.wav: flags=1 TITLE*=Mine"})
        << c.database << ": after the deletions";
  }
}

// Each file is judged by the disk in the drive as it is checked, as when the user swaps the disks
// while the job runs: for a database scanned from the drive's root too.
TEST_F(Scan, RemovingMissingFilesJudgesEachFileByTheDiskInItsDriveThen) {
  static test::SwappedDisks* drive = nullptr;
  static std::string otherDisk;
  test::SwappedDisks swapped;
  drive = &swapped;
  otherDisk = files_.MakeFolder("other disk");
  files_.Write("disk/Samples/b.wav");
  const auto file = [&](std::string_view name) {
    return test::FileLine(swapped.Path(name), test::kFavoriteFlags) + "DATA T:Mine\n";
  };
  file_exists = [](const char* path) -> int {
    const bool exists = YVK_StatUTF8(path).has_value();
    if (std::string_view(path).ends_with("b.wav")) drive->Insert(otherDisk);
    return exists;
  };
  const struct {
    const char* name;
    std::string root;
  } databases[] = {{"folder", swapped.Path("Samples")}, {"drive", swapped.Root()}};
  for (const auto& [name, root] : databases) {
    const std::string list =
        AddDatabase(name, test::PathLine(root) + file("Samples\\a-gone.wav") +
                              file("Samples\\b.wav") + file("Samples\\c-gone.wav"));
    swapped.Insert(files_.Path("disk"));
    EXPECT_EQ(Run(list, {ScanMode::RemoveMissing, ScanMode::CheckOnly}),
              (Texts{"b.wav: flags=1 TITLE*=Mine", "c-gone.wav: flags=1 TITLE*=Mine"}))
        << root;
  }
}

// A scan of a whole drive takes the media files in its recycle bin too, whose folder of the user is
// on every disk that the user has deleted a file from: another such disk is no sign of this one.
TEST_F(Scan, RemovingMissingFilesFromADriveScannedWholeKeepsThoseOfAnotherDiskWithARecycleBin) {
  test::SwappedDisks drive;
  files_.Write("disk/$RECYCLE.BIN/S-1-5-21-7-1001/$RQ1W2E3.wav", "TITLE=Recycled\n");
  files_.Write("disk/Drums/kick.wav", "TITLE=Kick\n");
  files_.MakeFolder("other disk/$RECYCLE.BIN/S-1-5-21-7-1001");
  drive.Insert(files_.Path("disk"));
  MediaDB_CreateDatabase("Card", drive.Root());
  RunScanToEnd();
  const std::string list = MediaDB_ResolveListPath(gExplorer.shortcuts.back().target).value();
  const Texts scanned = Describe(ReadDatabase(list).entries);
  ASSERT_EQ(scanned, (Texts{"$RQ1W2E3.wav: TITLE=Recycled", "kick.wav: TITLE=Kick"}));

  drive.Insert(files_.Path("other disk"));
  EXPECT_EQ(Run(list, {ScanMode::RemoveMissing, ScanMode::CheckOnly}), scanned);
}

// As while another program writes it: the entry stays as it was, and the next rescan reads it.
TEST_F(Scan, AChangedFileThatCannotBeOpenedIsReadByTheNextRescan) {
  const std::string changed = files_.Write("m/changed.wav", "TITLE=New\n");
  const std::string list =
      AddDatabase("db", test::PathLine(files_.Path("m")) +
                            test::FileLine(changed, test::kFavoriteFlags) + "DATA t:Old a:Band\n");
  UniqueHandle lock;
  gHost.whileOpeningSource = [&] { lock = HoldFile(changed); };
  EXPECT_EQ(Run(list, ScanMode::RescanChanged),
            Texts{"changed.wav: flags=1 TITLE=Old ARTIST=Band"});
  ASSERT_TRUE(lock);
  lock = {};
  EXPECT_EQ(Run(list, ScanMode::RescanChanged), Texts{"changed.wav: flags=1 TITLE=New"});
}

TEST_F(Scan, EntersNoFolderTwice) {
  files_.Write("m/sub/a.wav");
  const std::string list = AddDatabase(
      "db", test::PathLine(files_.Path("m")) + test::PathLine(files_.Path("m") + "\\sub\\.."));
  EXPECT_EQ(Run(list, {}), Texts{"a.wav: none"});
}

TEST_F(Scan, QueuedDatabasesFollowInOneJob) {
  files_.Write("m/a.wav");
  const std::string root = test::PathLine(files_.Path("m"));
  const std::string last = AddDatabase("last", root);
  ASSERT_TRUE(ScanJob::StartOnListFile(AddDatabase("first", root), ScanMode::CompleteNew));
  gScanQueue = {files_.Path("missing.TervoxFileList"), last};
  RunScanToEnd();
  EXPECT_EQ(Describe(ReadDatabase(last).entries), Texts{"a.wav: none"});
  EXPECT_EQ(gExplorer.reloads, 1);
}

// As when the host runs a message loop while it opens a file: the tick that comes meanwhile must
// neither carry the job on nor end it under the step that waits, or that step's file is lost.
TEST_F(Scan, ATickWhileAStepWaitsOnTheHostIsLetPass) {
  for (const char* name : {"a", "b", "c"})
    files_.Write("m/" + std::string(name) + ".wav", "TITLE=" + std::string(name) + "\n");
  gHost.whileOpeningSource = [] {
    constexpr UINT_PTR kWorkTimer = 1;
    const HWND dialog = gScanDialog;
    const ULONGLONG deadline = GetTickCount64() + 10'000;
    for (MSG message; GetTickCount64() < deadline && GetMessageA(&message, nullptr, 0, 0);) {
      DispatchMessageA(&message);
      if (message.hwnd == dialog && message.message == WM_TIMER && message.wParam == kWorkTimer)
        return;
    }
  };
  EXPECT_EQ(Describe(ReadDatabase(ScanIntoDatabase("m")).entries),
            (Texts{"a.wav: TITLE=a", "b.wav: TITLE=b", "c.wav: TITLE=c"}));
}

TEST_F(Scan, ChangesMadeMeanwhileAreNotUndone) {
  const std::string list = AddDatabase("db", "FILE C:\\a.wav 1 0 1 0\nFILE C:\\b.wav 1 0 1 0\n");
  const auto favorite = MakeRef<MediaListEntry>();
  MediaInfo_EnsureRecord(favorite->info).fileFlags = 1;

  ASSERT_TRUE(ScanJob::StartOnListFile(list, {}));
  MediaDB_UpdateAllListFiles({{"C:\\a.wav", "C:\\z.wav"}}, {{"C:\\b.wav", favorite}});
  RunScanToEnd();
  EXPECT_EQ(Describe(ReadDatabase(list).entries), (Texts{"b.wav: flags=1", "z.wav: none"}));
}

TEST_F(Scan, WritesTheRootsThatTheListLacks) {
  files_.Write("m/a.wav");
  const std::string root = files_.Path("m");
  // As when the disk was full as the folder was added.
  const std::string list = AddDatabase("db", test::PathLine(root));
  MediaDB_StartScanOfPath(list, files_.MakeFolder("n"), {root}, {}, {});
  RunScanToEnd();
  EXPECT_EQ(ReadDatabase(list).rootPaths, (Texts{root, files_.Path("n")}));
}

TEST_F(Scan, CancelInTheMiddleOfAStepWritesWhatIsKnown) {
  files_.Write("m/new.wav");
  const std::string list =
      AddDatabase("db", test::PathLine(files_.Path("m")) + "FILE C:\\z.wav\nFILE C:\\a.wav\n");
  gHost.whileOpeningSource = [] { SendMessageA(gScanDialog, WM_COMMAND, IDCANCEL, 0); };
  gScanQueue = {list};
  EXPECT_EQ(Run(list, ScanMode::CompleteNew), (Texts{"a.wav: none", "z.wav: none"}));
  EXPECT_TRUE(gScanQueue.empty());
}

TEST_F(Scan, AJobWithoutADialogEndsAtOnce) {
  gModule = GetModuleHandleA("kernel32.dll");
  const std::string list = AddDatabase("db", "FILE a.wav\n");
  ASSERT_TRUE(ScanJob::StartOnListFile(list, {}));
  EXPECT_FALSE(ScanJob::IsFilling(list));
  EXPECT_EQ(ReadDatabase(list).entries.size(), 1u);
}

class FolderSearch : public LibraryTest {
 protected:
  FolderSearch() {
    gMainWindow = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    files_.Write("m/sub/a.wav", "TITLE=A\n");
    files_.Write("m/note.txt");
    gExplorer.pathBox = files_.Path("m");
  }
  ~FolderSearch() override { DestroyWindow(std::exchange(gMainWindow, nullptr)); }

  static bool StartsAJob() {
    Search_SetFilter("a");
    const bool started = gScanDialog != nullptr;
    EXPECT_EQ(gExplorer.view.shownValid, started);
    RunScanToEnd();
    return started;
  }
};

TEST_F(FolderSearch, GathersOnceAndAgainOnlyWhenMoreIsWanted) {
  EXPECT_TRUE(StartsAJob());
  EXPECT_EQ(gExplorer.view.path, kLastSearchName);
  EXPECT_FALSE(StartsAJob());
  EXPECT_EQ(gExplorer.lastSearchShows, 1);
  EXPECT_EQ(Describe(gLastSearchEntries), (Texts{"sub: none", "a.wav: none"}));

  gSearchFlags.Set(Search::ReadUncachedMetadata);
  gDisplayFlags.Set(Display::AllFiles);
  EXPECT_TRUE(StartsAJob());
  EXPECT_EQ(Describe(gLastSearchEntries), (Texts{"note.txt: none", "sub: none", "a.wav: TITLE=A"}));
  gDisplayFlags.Clear(Display::AllFiles);
  EXPECT_FALSE(StartsAJob());
  gSearchFlags.Clear(Search::Subfolders);
  EXPECT_TRUE(StartsAJob());
  EXPECT_EQ(Describe(gLastSearchEntries), Texts{"sub: none"});

  gExplorer.pathBox = "db.TervoxFileList";
  EXPECT_FALSE(StartsAJob());
}

TEST_F(FolderSearch, ACancelledOneIsNotReused) {
  Search_SetFilter("a");
  EXPECT_TRUE(ScanJob::IsFilling(gExplorer.view.path));
  EXPECT_EQ(DlgItemText(gScanDialog, Id(ProgressControl::Status)), "Searching in subfolders");
  SendMessageA(gScanDialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(StartsAJob());
}

TEST_F(FolderSearch, AppearsOnlyOnceItHasTakenAWhile) {
  for (int i = 0; i < 30; ++i) files_.Write("m/" + std::to_string(i) + ".wav");
  gSearchFlags = {Search::Subfolders, Search::ReadUncachedMetadata};
  const std::function<void()> slowly = [&slowly] {
    Sleep(20);
    gHost.whileOpeningSource = slowly;
  };
  gHost.whileOpeningSource = slowly;

  const ULONGLONG started = GetTickCount64();
  Search_SetFilter("a");
  ASSERT_TRUE(gScanDialog);
  EXPECT_FALSE(IsWindowVisible(gScanDialog));
  EXPECT_EQ(DlgItemText(gScanDialog, Id(ProgressControl::Status)),
            "Searching in subfolders, metadata (may be slow the first time)");
  const ULONGLONG deadline = started + 60'000;
  for (MSG message; gScanDialog && !IsWindowVisible(gScanDialog) && GetTickCount64() < deadline &&
                    GetMessageA(&message, nullptr, 0, 0);) {
    DispatchMessageA(&message);
  }
  EXPECT_TRUE(gScanDialog && IsWindowVisible(gScanDialog));
  EXPECT_GE(GetTickCount64() - started, 400u);
  gHost.whileOpeningSource = nullptr;
  RunScanToEnd();
}

TEST_F(FolderSearch, ClearingEmptiesTheBoxUnlessGuarded) {
  const HWND box = CreateWindowA("EDIT", "a", WS_CHILD, 0, 0, 0, 0, gMainWindow,
                                 reinterpret_cast<HMENU>(Id(Control::SearchBox)), nullptr, nullptr);
  Search_SetFilter("a");
  gSearchUpdateGuard = 1;
  Search_ClearFilter();
  EXPECT_TRUE(gSearchTokens);
  gSearchUpdateGuard = 0;
  Search_ClearFilter();
  EXPECT_FALSE(gSearchTokens);
  EXPECT_EQ(WindowText(box), "");
}

}  // namespace
