#include <algorithm>
#include <functional>
#include <utility>

#include "foundation/file_lock.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/file_copy.h"
#include "library/file_moves.h"
#include "library/file_rename.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "tests/library/library_fixture.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/io_faults.h"
#include "tests/support/list_lines.h"

namespace {

constexpr char kMovesNote[] = "moves-in-progress.txt";

class FileOperations : public LibraryTest {
 protected:
  FileOperations() {
    GetPeakFileNameEx = [](const char* path, char* buffer, int size, int) {
      YVK_FormatBounded(buffer, size, "%s.peaks", path);
    };
  }

  static void Rename(const std::string& path, const char* name) {
    static const char* typed;
    typed = name;
    DoRenameDialogEx = [](HWND, const char*, const char*, char* buffer, int size) {
      YVK_CopyStringBounded(buffer, typed, size);
      return true;
    };
    FileOps_RenameSelectedFile(path);
  }

  // Makes the files marked favourites in a database, which is returned.
  std::string MakeKnown(const Texts& paths) {
    std::string lines;
    EntryList selection;
    for (const std::string& path : paths) {
      lines += test::FileLine(path);
      selection.push_back(RefPtr(&ListFile(path)));
    }
    std::string list = AddDatabase("db", lines);
    MediaDB_ToggleFavorites(gExplorer.view, selection, 1);
    FileOps_ToggleTempMarks(gExplorer.view, selection, true);
    return list;
  }
  std::string MakeKnown(const std::string& path) { return MakeKnown(Texts{path}); }

  static void ExpectKnownAs(const std::string& path, const std::string& list) {
    EXPECT_EQ(ReadDatabase(list).entries.at(0)->path.View(), path);
    EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Song");
    EXPECT_TRUE(gTempMarks.Contains(path));
  }
};

TEST_F(FileOperations, ARenameTakesCompanionsAndUserDataAlong) {
  const std::string path = files_.Write("m/song.TVJ", "TITLE=Song\n");
  for (const char* companion : {".peaks", "-PROX", "-PROX.peaks"})
    WriteWholeFile(path + companion, "");
  const std::string list = MakeKnown(path);

  Rename(path, "tune");
  EXPECT_EQ(files_.List("m"),
            (Texts{"tune.TVJ", "tune.TVJ-PROX", "tune.TVJ-PROX.peaks", "tune.TVJ.peaks"}));
  ExpectKnownAs(files_.Path("m/tune.TVJ"), list);
  EXPECT_EQ(SavedInCache(path), "absent");
  EXPECT_EQ(gExplorer.stoppedPreviews, Texts{path});
}

TEST_F(FileOperations, ARenameNeverReplacesAFileOrLeavesTheFolder) {
  const std::string path = files_.Write("m/kick.wav", "kick");
  files_.Write("m/taken.wav", "taken");
  for (const char* name : {"taken", "KICK", "", "..\\out", "../out", "a:b"}) {
    Rename(path, name);
    ASSERT_EQ(files_.List("m"), (Texts{"kick.wav", "taken.wav"})) << name;
  }
  EXPECT_EQ(files_.Read("m/taken.wav"), "taken");
}

// The note of moves only guards against a kill midway. Where it cannot be had or written, a file
// is renamed, or moved to another folder, all the same and its records follow it; a note that
// another host's moves hold stays as they wrote it.
TEST_F(FileOperations, ARenameOrMoveThatCannotBeNotedIsMadeAllTheSame) {
  static std::string resources;
  const auto ownResources = GetResourcePath;
  // The note's path in a resource folder of its own.
  const auto useResources = [&](const char* folder) {
    resources = files_.MakeFolder(folder);
    GetResourcePath = [] { return resources.c_str(); };
    return JoinPath(folder, JoinPath("MetadataCaches", kMovesNote));
  };
  const std::string othersNote = "C:\\theirs.wav\tC:\\moved.wav\n";
  struct Case {
    const char* folder;
    std::function<UniqueHandle()> keepTheNoteAway;
    bool cachesAreSaved;
  };
  const Case cases[] = {
      {"no resource folder",
       [] {
         GetResourcePath = nullptr;
         return UniqueHandle();
       },
       false},
      {"a file for the folder",
       [&] {
         useResources("a file for the folder/home");
         files_.Write("a file for the folder/home/MetadataCaches");
         return UniqueHandle();
       },
       false},
      {"a folder for the note",
       [&] {
         files_.MakeFolder(useResources("a folder for the note/home"));
         return UniqueHandle();
       },
       true},
      {"held by another host",
       [&] {
         const std::string note =
             files_.Write(useResources("held by another host/home"), othersNote);
         return YVK_LockForWriting(note);
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.folder);
    GetResourcePath = ownResources;
    gExplorer.shortcuts.clear();
    const UniqueHandle held = test.keepTheNoteAway();
    const std::string path = files_.Write(JoinPath(test.folder, "m/kick.wav"), "TITLE=Song\n");
    const std::string dropped = files_.Write(JoinPath(test.folder, "m/hat.wav"), "TITLE=Song\n");
    const std::string list = MakeKnown({path, dropped});
    gExplorer.shortcuts.back().target = list;

    Rename(path, "snare");
    FileOps_CopyFilesToFolder(files_.MakeFolder(JoinPath(test.folder, "to")), Drop({dropped}), true,
                              true);
    const std::string renamed = files_.Path(JoinPath(test.folder, "m/snare.wav"));
    const std::string moved = files_.Path(JoinPath(test.folder, "to/hat.wav"));
    EXPECT_EQ(files_.List(JoinPath(test.folder, "m")), Texts{"snare.wav"});
    EXPECT_EQ(files_.List(JoinPath(test.folder, "to")), Texts{"hat.wav"});
    const EntryList entries = ReadDatabase(list).entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->path.View(), renamed);
    EXPECT_EQ(entries[1]->path.View(), moved);
    for (const std::string& at : {renamed, moved}) {
      EXPECT_TRUE(gTempMarks.Contains(at)) << at;
      EXPECT_EQ(Describe(MetaCache_GetRecord(at)), "flags=1 TITLE=Song") << at;
      if (test.cachesAreSaved) {
        EXPECT_EQ(SavedInCache(at), "flags=1 TITLE=Song") << at;
      }
    }
    for (const std::string& left : {path, dropped}) {
      EXPECT_FALSE(gTempMarks.Contains(left)) << left;
      if (test.cachesAreSaved) {
        EXPECT_EQ(SavedInCache(left), "absent") << left;
      }
    }
  }
  EXPECT_EQ(files_.Read(JoinPath("held by another host/home/MetadataCaches", kMovesNote)),
            othersNote);
}

TEST_F(FileOperations, APasteCopiesFilesUnderFreeNames) {
  const std::string contents(300'000, 'x');
  const std::string path = files_.Write("m/kick.wav", contents);
  files_.Write("m/kick.wav.peaks");
  const Drop drop(
      {path, files_.MakeFolder("folder"), files_.Path("missing.wav"), files_.Write("empty.wav")});

  FileOps_CopyFilesToFolder(files_.Path("m"), drop, false, false);
  EXPECT_EQ(files_.List("m"), (Texts{"empty.wav", "kick copy.wav", "kick.wav", "kick.wav.peaks"}));
  EXPECT_TRUE(files_.Read("m/kick copy.wav") == contents);
  EXPECT_EQ(gExplorer.selectedNames, (Texts{"kick copy.wav", "empty.wav"}));

  EXPECT_FALSE(FileOps_CopyFile(files_.Path("empty.wav"), path));
  EXPECT_TRUE(files_.Read("m/kick.wav") == contents);
}

TEST_F(FileOperations, AMoveOntoATreeFolderIsFollowedEverywhere) {
  const std::string path = files_.Write("m/song.wav", "TITLE=Song\n");
  const std::string list = MakeKnown(path);
  gExplorer.treePathUnderCursor = files_.MakeFolder("to");

  FileOps_DropOnTreeItem(Drop({path}), true);
  EXPECT_EQ(files_.List("m"), Texts{});
  ExpectKnownAs(files_.Path("to/song.wav"), list);
  EXPECT_TRUE(gLastSearchStale);
}

// A move killed after its file moved leaves the note of moves in progress; the next start carries
// the records over for the lines whose file is at its new path only, whatever the note's line ends,
// and with a byte-order mark before the first line, as some editors save a text.
TEST_F(FileOperations, TheNextStartFinishesAMoveThatTheNoteHolds) {
  struct Case {
    const char* name;
    const char* lineEnd;
    bool moved;
    const char* start = "";
  };
  for (const Case test :
       {Case{"unix ends", "\n", true}, Case{"windows ends", "\r\n", true},
        Case{"file not moved", "\r\n", false}, Case{"marked", "\r\n", true, "\xEF\xBB\xBF"}}) {
    SCOPED_TRACE(test.name);
    const std::string from = files_.Write(std::string("m/") + test.name + ".wav", "TITLE=Song\n");
    const std::string to = files_.Path(std::string("to/") + test.name + ".wav");
    const std::string list = MakeKnown(from);
    files_.MakeFolder("to");
    if (test.moved) {
      ASSERT_TRUE(YVK_MoveFileUTF8(from.c_str(), to.c_str()));
    }
    files_.Write("home/MetadataCaches/moves-in-progress.txt",
                 test.start + from + '\t' + to + test.lineEnd);

    FileOps_FinishInterruptedMoves();
    const std::string& at = test.moved ? to : from;
    EXPECT_EQ(ReadDatabase(list).entries.at(0)->path.View(), at);
    EXPECT_EQ(SavedInCache(at), "flags=1 TITLE=Song");
    EXPECT_FALSE(files_.Exists("home/MetadataCaches/moves-in-progress.txt"));
  }
}

// A note that a full disk kept alive may outlive its batch, so a later batch can move the same file
// on: the next start gives its records, still at the first path, to where the file lies now.
TEST_F(FileOperations, TheNextStartFollowsAFileThatTheNoteMovesTwice) {
  const std::string first = files_.Write("m/first.wav", "TITLE=Song\n");
  const std::string second = files_.Path("to/second.wav");
  const std::string third = files_.Path("to/third.wav");
  const std::string list = MakeKnown(first);
  files_.MakeFolder("to");
  ASSERT_TRUE(YVK_MoveFileUTF8(first.c_str(), third.c_str()));
  files_.Write("home/MetadataCaches/moves-in-progress.txt",
               first + '\t' + second + "\n" + second + '\t' + third + "\n");

  FileOps_FinishInterruptedMoves();
  EXPECT_EQ(ReadDatabase(list).entries.at(0)->path.View(), third);
  EXPECT_EQ(SavedInCache(third), "flags=1 TITLE=Song");
  EXPECT_EQ(SavedInCache(first), "absent");
  EXPECT_FALSE(files_.Exists("home/MetadataCaches/moves-in-progress.txt"));
}

// A batch whose records a full disk held back keeps its note for the next start. A move in it that
// was refused, as its target was taken, or as another host made the target just after the move
// looked, leaves nothing there that the start could take for a move made, once the user has
// deleted the file that stayed.
TEST_F(FileOperations, TheNextStartFinishesNoMoveThatWasRefused) {
  const std::string stays = files_.Write("m/stays.wav", "TITLE=Song\n");
  const std::string taken = files_.Write("m/taken.wav", "TITLE=Other\n");
  const std::string moving = files_.Write("m/moving.wav", "TITLE=Song\n");
  const std::string moved = files_.Path("m/moved.wav");
  const std::string list = AddDatabase("db", test::FileLine(stays) + test::FileLine(moving));
  MediaDB_ToggleFavorites(gExplorer.view, {RefPtr(&ListFile(stays)), RefPtr(&ListFile(moving))}, 1);
  const test::FileFunctionFaults faults(GetModuleHandleW(nullptr));
  ProjectCreateFileWrite = test::CreateFaultyLineWriter;
  test::IoFaults::Watch(files_.Path());
  test::IoFaults::Arm({1, true, test::IoStep::LineCreate});
  static std::string madeMeanwhile;
  madeMeanwhile = files_.Path("m/made meanwhile.wav");
  file_exists = [](const char* path) -> int {
    if (path != madeMeanwhile) return static_cast<bool>(YVK_StatUTF8(path));
    WriteWholeFile(std::exchange(madeMeanwhile, ""), "TITLE=Other\n");
    return false;
  };
  {
    FileMoves moves;
    EXPECT_FALSE(moves.Move(stays, taken));
    EXPECT_FALSE(moves.Move(stays, files_.Path("m/made meanwhile.wav")));
    EXPECT_TRUE(moves.Move(moving, moved));
  }
  test::IoFaults::Disarm();
  ASSERT_TRUE(files_.Exists("home/MetadataCaches/moves-in-progress.txt"));
  MediaDB_WriteKeptUpdates();
  CloseCaches();

  ASSERT_TRUE(YVK_DeleteFileUTF8(stays.c_str()));
  FileOps_FinishInterruptedMoves();
  EXPECT_EQ(SavedInCache(taken), "absent");
  EXPECT_EQ(SavedInCache(files_.Path("m/made meanwhile.wav")), "absent");
  EXPECT_EQ(SavedInCache(moved), "flags=1 TITLE=Song");
  EXPECT_EQ(Describe(ReadDatabase(list).entries),
            (Texts{"stays.wav: flags=1 TITLE=Song", "moved.wav: flags=1 TITLE=Song"}));
}

// A note whose records another program keeps from the new folder's cache outlives every later
// batch, whatever that batch moves or is refused, until those records are on the disk: a kill
// before then would leave them where the file was.
TEST_F(FileOperations, ANoteStaysWhileItsRecordsAreHeldBackWhateverTheNextBatchMoves) {
  struct Case {
    const char* name;
    const char* renamedTo;
  };
  for (const Case test : {Case{"renamed", "b"}, Case{"refused", "taken"}}) {
    SCOPED_TRACE(test.name);
    const std::string folder = std::string(test.name) + "/";
    const std::string from = files_.Write(folder + "m/song.wav", "TITLE=Song\n");
    const std::string to = files_.Path(folder + "to/song.wav");
    const std::string neighbour = files_.Write(folder + "to/other.wav", "TITLE=Other\n");
    MakeKnown(from);
    MetaCache_SetFileFlags(neighbour, 1, 1, MediaInfoRecord::kFavorite);
    CloseCaches();
    ASSERT_TRUE(YVK_MoveFileUTF8(from.c_str(), to.c_str()));
    const std::string note =
        files_.Write("home/MetadataCaches/moves-in-progress.txt", from + '\t' + to + '\n');
    const std::optional<std::string> targetsCache =
        MetaCache_GetFilePath(*MetaCache_Open(to), false);
    CloseCaches();
    UniqueHandle held = HoldFile(targetsCache.value());
    ASSERT_TRUE(held);

    FileOps_FinishInterruptedMoves();
    ASSERT_TRUE(file_exists(note.c_str())) << "the start dropped a note it could not finish";
    const std::string renamed = files_.Write(folder + "n/a.wav", "TITLE=A\n");
    files_.Write(folder + "n/taken.wav");
    Rename(renamed, test.renamedTo);
    EXPECT_TRUE(file_exists(note.c_str())) << "the next batch dropped a note it did not finish";

    held = {};
    FileOps_FinishInterruptedMoves();
    EXPECT_EQ(SavedInCache(to), "flags=1 TITLE=Song");
    EXPECT_FALSE(file_exists(note.c_str()));
  }
}

// A note that could not be read as a batch began, as on a read fault or while another program held
// it, gave that batch nothing to finish; it stays for the next start, whatever the batch moved.
TEST_F(FileOperations, ANoteThatCouldNotBeReadOutlivesTheBatch) {
  for (const char* renamedTo : {"b", "taken"}) {
    SCOPED_TRACE(renamedTo);
    const std::string folder = std::string(renamedTo) + "/";
    const std::string from = files_.Write(folder + "m/song.wav", "TITLE=Song\n");
    const std::string to = files_.Path(folder + "to/song.wav");
    const std::string list = MakeKnown(from);
    files_.MakeFolder(folder + "to");
    CloseCaches();
    ASSERT_TRUE(YVK_MoveFileUTF8(from.c_str(), to.c_str()));
    const std::string note =
        files_.Write("home/MetadataCaches/moves-in-progress.txt", from + '\t' + to + '\n');
    const std::string renamed = files_.Write(folder + "n/a.wav", "TITLE=A\n");
    files_.Write(folder + "n/taken.wav");
    {
      const test::FileFunctionFaults faults(GetModuleHandleW(nullptr));
      test::IoFaults::Watch(note);
      test::IoFaults::Arm({1, false, test::IoStep::FileRead});
      Rename(renamed, renamedTo);
      test::IoFaults::Disarm();
    }
    ASSERT_TRUE(file_exists(note.c_str())) << "the batch dropped a note it could not read";

    FileOps_FinishInterruptedMoves();
    EXPECT_EQ(ReadDatabase(list).entries.at(0)->path.View(), to);
    EXPECT_EQ(SavedInCache(to), "flags=1 TITLE=Song");
    EXPECT_FALSE(file_exists(note.c_str()));
  }
}

TEST_F(FileOperations, AMoveToItsOwnFolderOrToNoRealFolderDoesNothing) {
  const Drop drop({files_.Write("m/a.wav")});
  files_.MakeFolder("My Computer");
  const std::string before = CurrentFolderPath();
  YVK_SetCurrentDirectoryUTF8(files_.Path().c_str());
  for (const std::string& target :
       Texts{AsciiUpper(files_.Path()) + "/m/", "My Computer", files_.Path("missing")}) {
    FileOps_CopyFilesToFolder(target, drop, true, true);
  }
  YVK_SetCurrentDirectoryUTF8(before.c_str());
  EXPECT_EQ(files_.List("m"), Texts{"a.wav"});
  EXPECT_EQ(gExplorer.reloads, 0);
}

TEST(TempMarks, AMoveCarriesTheMarkOrItsLackToTheNewPathOnly) {
  struct Case {
    std::string_view from;
    std::string_view to;
    Texts markedBefore;
    Texts markedAfter;
  };
  const Case cases[] = {
      {"a", "b", {"a", "c"}, {"b", "c"}}, {"a", "b", {"a", "b"}, {"b"}},
      {"a", "b", {"b", "c"}, {"c"}},      {"a", "a", {"a"}, {"a"}},
      {"a", "A", {"a"}, {"A"}},
  };
  for (const Case& test : cases) {
    TempMarks marks;
    for (const std::string& path : test.markedBefore) marks.Mark(path);
    marks.Move(test.from, test.to);
    for (const char* path : {"a", "A", "b", "c"}) {
      EXPECT_EQ(marks.Contains(path), std::ranges::count(test.markedAfter, path) == 1)
          << test.from << " to " << test.to << ": " << path;
    }
  }
}

}  // namespace
