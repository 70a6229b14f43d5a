// Two hosts on one resource folder. The other host is a second process of this program, which does
// one thing in this test's resource folder and ends, while this process is amid its own work.
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "foundation/ascii.h"
#include "foundation/file_stamp.h"
#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/file_moves.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "tests/library/interrupted_line_writer.h"
#include "tests/library/library_fixture.h"
#include "tests/support/list_lines.h"
#include "tests/support/this_program.h"

namespace {

constexpr char kOtherHostSuite[] = "OtherHostOnTheSameFolder";
constexpr char kOtherHostTest[] = "Acts";
// What the other host does, and its resource folder.
constexpr char kActVariable[] = "VUVOR_OTHER_HOST_ACTS";
constexpr char kHomeVariable[] = "VUVOR_OTHER_HOST_HOME";
constexpr std::chrono::minutes kOtherHostDeadline{2};
// The exit code of an other host that was killed amid its work.
constexpr unsigned kKilled = 9;

constexpr char kList[] = "home/MediaDB/db.TervoxFileList";
// More than the host's writer puts out in one block, so that a write cut short is on the disk.
constexpr int kListedFiles = 3000;
constexpr int kLinesInTheFirstBlock = 2000;

EntryList ListOf(const char* owner) {
  EntryList entries;
  for (int i = 0; i < kListedFiles; ++i) {
    const auto entry =
        MakeRef<MediaListEntry>(Format("C:\\%s\\%04d.wav", owner, i), MediaFileKind::Media);
    entry->size = i;
    entries.push_back(entry);
  }
  return entries;
}

// The owner of every file of the list, or "mixed".
std::string OwnerOfList(const std::string& listPath) {
  EntryList entries;
  if (!MediaDB_ReadListFile(listPath, &entries, nullptr)) return "unreadable";
  if (entries.size() != kListedFiles) return Format("%zu files", entries.size());
  const std::string owner(FilePart(FolderPart(entries.front()->path.View())));
  for (const RefPtr<MediaListEntry>& entry : entries) {
    if (FilePart(FolderPart(entry->path.View())) != owner) return "mixed";
  }
  return owner;
}

// What the other host may be asked to do.
struct Act {
  const char* name;
  void (*run)(const std::string& home);
};

[[noreturn]] void Die() {
  TerminateProcess(GetCurrentProcess(), kKilled);
  std::abort();
}

void SaveTheList(const std::string& home) {
  MediaDB_WriteListFile(JoinPath(home, "MediaDB\\db.TervoxFileList"), ListOf("theirs"), {});
}

void DieWhileSavingTheList(const std::string& home) {
  ProjectCreateFileWrite = InterruptedLineWriter::Create;
  InterruptedLineWriter::gLine = kLinesInTheFirstBlock;
  InterruptedLineWriter::gMeanwhile = Die;
  SaveTheList(home);
}

std::optional<unsigned long> OtherHostDoes(const char* act, const std::string& home);

// The files that the hosts move, beside the resource folder: each from "from" to "to".
constexpr const char* kMovedNames[] = {"first.wav", "second.wav"};
constexpr char kDatabase[] = "db.TervoxFileList";

std::string MovedFile(const std::string& home, const char* folder, int index) {
  return JoinPath(FolderPart(home), JoinPath(folder, kMovedNames[index]));
}

void UseTheDatabase() {
  gExplorer.shortcuts = {{"db", kDatabase}};
}

// A host's start finishes the moves of the note.
void Start(const std::string&) {
  UseTheDatabase();
  FileOps_FinishInterruptedMoves();
}

void MoveTheSecondFile(const std::string& home) {
  UseTheDatabase();
  FileMoves moves;
  moves.Move(MovedFile(home, "from", 1), MovedFile(home, "to", 1));
}

// The other host does its part as the first file is about to move; then this host dies.
void DieAmidAMoveWhileTheOtherHost(const char* act, const std::string& home) {
  UseTheDatabase();
  static const char* otherAct;
  static std::string target;
  static std::string resourceFolder;
  otherAct = act;
  target = MovedFile(home, "to", 0);
  resourceFolder = home;
  file_exists = [](const char* path) -> int {
    if (path == target) {
      target.clear();
      if (OtherHostDoes(otherAct, resourceFolder) != 0ul) Die();
    }
    return static_cast<bool>(YVK_StatUTF8(path));
  };
  FileMoves moves;
  moves.Move(MovedFile(home, "from", 0), MovedFile(home, "to", 0));
  Die();
}

void DieAmidAMoveWhileAnotherStarts(const std::string& home) {
  DieAmidAMoveWhileTheOtherHost("Start", home);
}

void DieAmidAMoveWhileAnotherMoves(const std::string& home) {
  DieAmidAMoveWhileTheOtherHost("MoveTheSecondFile", home);
}

// Beside the resource folder, in one folder, so that both hosts keep them in one cache.
std::string CachedFile(const std::string& home, const char* name) {
  return JoinPath(FolderPart(home), JoinPath("cached", name));
}

// Long enough for the other host to try its own save meanwhile, and far less than it waits.
constexpr DWORD kSlowSaveMs = 500;

void MarkTheirsAndSaveSlowly(const std::string& home) {
  MetaCache_SetFileFlags(CachedFile(home, "theirs.wav"), 1, 1, MediaInfoRecord::kFavorite);
  ProjectCreateFileWrite = InterruptedLineWriter::Create;
  InterruptedLineWriter::gLine = InterruptedLineWriter::kAtClose;
  InterruptedLineWriter::gMeanwhile = [] { Sleep(kSlowSaveMs); };
  MetaCache_SaveAll();
}

// Shows the file's folder and marks the file there as a favourite, which every database takes.
void MarkAsFavorite(const std::string& path) {
  UseTheDatabase();
  const auto entry = MakeRef<MediaListEntry>(FilePart(path), MediaInfo_GetFileKind(path));
  gExplorer.view = ListedLocation();
  gExplorer.view.path = FolderPart(path);
  gExplorer.view.entries.push_back(entry);
  MediaDB_ToggleFavorites(gExplorer.view, {entry}, MediaInfoRecord::kFavorite);
}

void SaveListsSlowly() {
  ProjectCreateFileWrite = [](const char* path) {
    return EndsWithNoCase(FolderPart(path), "MediaDB") ? InterruptedLineWriter::Create(path)
                                                       : host::CreateLineWriter(path);
  };
  InterruptedLineWriter::gLine = InterruptedLineWriter::kAtClose;
  InterruptedLineWriter::gMeanwhile = [] { Sleep(kSlowSaveMs); };
}

void MarkTheSecondFileSavingTheListSlowly(const std::string& home) {
  SaveListsSlowly();
  MarkAsFavorite(MovedFile(home, "from", 1));
}

// In a view of the database of its own, read as it starts.
void UnfavoriteTheSecondFileInTheDatabaseSavingSlowly(const std::string& home) {
  SaveListsSlowly();
  ListedLocation view;
  view.path = JoinPath(home, JoinPath("MediaDB", kDatabase));
  if (!MediaDB_ReadListFile(view.path.View(), &view.entries, &view.rootPaths)) return;
  MediaDB_ToggleFavorites(view, {view.entries.at(1)}, 0);
}

// Another program holds the cache of the folder that the file moves to, so that only the cache it
// leaves can be saved; then this host dies.
void MoveWhileTheTargetsCacheIsHeldAndDie(const std::string& home) {
  UseTheDatabase();
  const std::string to = MovedFile(home, "to", 0);
  const std::optional<std::string> cache = MetaCache_GetFilePath(*MetaCache_Open(to), false);
  const UniqueHandle held = HoldFile(*cache);
  if (!held) return;
  {
    FileMoves moves;
    moves.Move(MovedFile(home, "from", 0), to);
  }
  Die();
}

constexpr Act kActs[] = {
    {"MoveWhileTheTargetsCacheIsHeldAndDie", MoveWhileTheTargetsCacheIsHeldAndDie},
    {"MarkTheirsAndSaveSlowly", MarkTheirsAndSaveSlowly},
    {"MarkTheSecondFileSavingTheListSlowly", MarkTheSecondFileSavingTheListSlowly},
    {"UnfavoriteTheSecondFileInTheDatabaseSavingSlowly",
     UnfavoriteTheSecondFileInTheDatabaseSavingSlowly},
    {"SaveTheList", SaveTheList},
    {"DieWhileSavingTheList", DieWhileSavingTheList},
    {"Start", Start},
    {"MoveTheSecondFile", MoveTheSecondFile},
    {"DieAmidAMoveWhileAnotherStarts", DieAmidAMoveWhileAnotherStarts},
    {"DieAmidAMoveWhileAnotherMoves", DieAmidAMoveWhileAnotherMoves},
};

// The other host's exit code; none when it did not end in time.
std::optional<unsigned long> OtherHostDoes(const char* act, const std::string& home) {
  SetEnvironmentVariableA(kActVariable, act);
  SetEnvironmentVariableA(kHomeVariable, home.c_str());
  const std::optional<unsigned long> exitCode = RunThisProgramAgain(
      Widen(Format("--gtest_filter=%s.%s", kOtherHostSuite, kOtherHostTest)), kOtherHostDeadline);
  SetEnvironmentVariableA(kActVariable, nullptr);
  SetEnvironmentVariableA(kHomeVariable, nullptr);
  return exitCode;
}

class TwoHosts : public LibraryTest {
 protected:
  std::string Home() const { return files_.Path("home"); }
};

// Each writes a file of its own beside the list, so the list is always one writer's whole list:
// the other host saves it while this one is past its first block, or between its closing and its
// swap.
TEST_F(TwoHosts, SavingOneListAtOnceLeavesOneWholeList) {
  files_.MakeFolder("home/MediaDB");
  const std::string listPath = files_.Path(kList);
  for (const int line : {kLinesInTheFirstBlock, InterruptedLineWriter::kAtClose}) {
    SCOPED_TRACE(line);
    ProjectCreateFileWrite = InterruptedLineWriter::Create;
    InterruptedLineWriter::gLine = line;
    InterruptedLineWriter::gMeanwhile = [this] {
      EXPECT_EQ(OtherHostDoes("SaveTheList", Home()), 0ul);
    };
    EXPECT_TRUE(MediaDB_WriteListFile(listPath, ListOf("mine"), {}));
    ASSERT_FALSE(InterruptedLineWriter::gMeanwhile);
    EXPECT_EQ(OwnerOfList(listPath), "mine");
    EXPECT_EQ(files_.List("home/MediaDB"), Texts{"db.TervoxFileList"});
  }
}

constexpr unsigned kCountNoWriterHereReached = 4000000000u;

// What a killed writer left beside the list, and what all writers once shared, go with the next
// save, as does what a process under this one's number left; what a writer of this process is
// still writing stays.
TEST_F(TwoHosts, TheNextSaveRemovesWhatAKilledWriterLeftBesideTheList) {
  files_.MakeFolder("home/MediaDB");
  const std::string listPath = files_.Path(kList);
  ASSERT_TRUE(MediaDB_WriteListFile(listPath, ListOf("mine"), {}));
  ASSERT_EQ(OtherHostDoes("DieWhileSavingTheList", Home()), kKilled);
  files_.Write(std::string(kList) + ".tervox-mediadb-update", "shared by all writers once");
  // A process that ended before this one came under its number.
  files_.Write(std::string(kList) + Format(".tervox-mediadb-update-%lu-%u", GetCurrentProcessId(),
                                           kCountNoWriterHereReached),
               "left by an earlier process of this number");
  ASSERT_EQ(files_.List("home/MediaDB").size(), 4u);
  EXPECT_EQ(OwnerOfList(listPath), "mine");

  ProjectCreateFileWrite = InterruptedLineWriter::Create;
  InterruptedLineWriter::gLine = kLinesInTheFirstBlock;
  InterruptedLineWriter::gMeanwhile = [&listPath] {
    ProjectCreateFileWrite = host::CreateLineWriter;
    EXPECT_TRUE(MediaDB_WriteListFile(listPath, ListOf("theirs"), {}));
  };
  EXPECT_TRUE(MediaDB_WriteListFile(listPath, ListOf("mine"), {}));
  EXPECT_EQ(OwnerOfList(listPath), "mine");
  EXPECT_EQ(files_.List("home/MediaDB"), Texts{"db.TervoxFileList"});
}

// The last save of a cache, as the module ends, waits while the other host saves the same cache,
// and then takes in what that one saved: both favourites are kept.
TEST_F(TwoHosts, TheLastSaveOfACacheWaitsForTheOtherHostsSave) {
  const std::string mine = CachedFile(Home(), "mine.wav");
  MetaCache_SetFileFlags(mine, 1, 1, MediaInfoRecord::kFavorite);
  MetadataCache* const cache = MetaCache_Open(mine);
  const std::optional<std::string> cachePath = MetaCache_GetFilePath(*cache, true);
  ASSERT_TRUE(cachePath);
  const std::string lock = *cachePath + ".tervox-lock";

  std::optional<unsigned long> otherHost;
  std::thread other([&] { otherHost = OtherHostDoes("MarkTheirsAndSaveSlowly", Home()); });
  const auto deadline = std::chrono::steady_clock::now() + kOtherHostDeadline;
  while (!YVK_StatUTF8(lock.c_str()) && std::chrono::steady_clock::now() < deadline) Sleep(1);
  MetaCache_SaveAll();
  other.join();

  EXPECT_EQ(otherHost, 0ul);
  EXPECT_EQ(SavedInCache(mine), "flags=1");
  EXPECT_EQ(SavedInCache(CachedFile(Home(), "theirs.wav")), "flags=1");
}

// This host marks a file of a database while the other host is amid its save of the same list
// with a mark of its own: this one's edit waits for that save and keeps its mark.
TEST_F(TwoHosts, MarksOfBothHostsInOneDatabaseAtOnceAreKept) {
  std::string lines;
  for (int i = 0; i < 2; ++i) {
    const std::string path = files_.Write(JoinPath("from", kMovedNames[i]), "TITLE=Song\n");
    lines += test::FileLine(path);
  }
  gExplorer.shortcuts.clear();
  const std::string list = AddDatabase("db", lines);

  std::optional<unsigned long> otherHost;
  std::thread other(
      [&] { otherHost = OtherHostDoes("MarkTheSecondFileSavingTheListSlowly", Home()); });
  const auto deadline = std::chrono::steady_clock::now() + kOtherHostDeadline;
  while (files_.List("home/MediaDB").size() < 2 && std::chrono::steady_clock::now() < deadline)
    Sleep(1);
  MarkAsFavorite(MovedFile(Home(), "from", 0));
  other.join();

  EXPECT_EQ(otherHost, 0ul);
  EXPECT_EQ(Describe(ReadDatabase(list).entries),
            (Texts{"first.wav: flags=1 TITLE=Song", "second.wav: flags=1 TITLE=Song"}));
}

// A view of the database that tells by the list's stamp whether another program changed the list
// since the view read it, as the window's does.
struct StampedView : ListedLocation {
  explicit StampedView(const std::string& listPath) : stamp(FileStampOf(listPath)) {
    path = listPath;
    EXPECT_TRUE(MediaDB_ReadListFile(listPath, &entries, &rootPaths));
  }
  bool HoldsLocationAsItStands() const override { return FileStampOf(path.Get()) == stamp; }

  std::optional<FileStamp> stamp;
};

// Both hosts show the database in a view. This host sets a favourite of its own while the other
// host is amid its save of the same list, which takes another file's favourite away: this one's
// edit waits for that save, and leaves the other file as that one made it.
TEST_F(TwoHosts, ChangesInBothHostsViewsOfOneDatabaseAtOnceAreKept) {
  std::string lines;
  for (int i = 0; i < 2; ++i) {
    const std::string path = files_.Write(JoinPath("from", kMovedNames[i]), "TITLE=Song\n");
    lines += "FILE \"" + path + Format("\" 1 0 1 %d\nDATA t:Song\n", i);
  }
  const std::string list = AddDatabase("db", lines);
  StampedView view(list);

  std::optional<unsigned long> otherHost;
  std::thread other([&] {
    otherHost = OtherHostDoes("UnfavoriteTheSecondFileInTheDatabaseSavingSlowly", Home());
  });
  const auto deadline = std::chrono::steady_clock::now() + kOtherHostDeadline;
  while (files_.List("home/MediaDB").size() < 2 && std::chrono::steady_clock::now() < deadline)
    Sleep(1);
  MediaDB_ToggleFavorites(view, {view.entries.at(0)}, MediaInfoRecord::kFavorite);
  other.join();

  EXPECT_EQ(otherHost, 0ul);
  EXPECT_EQ(Describe(ReadDatabase(list).entries),
            (Texts{"first.wav: flags=1 TITLE=Song", "second.wav: TITLE=Song"}));
}

// A host that was killed amid its moves while the other one started, or moved files of its own,
// leaves what the next start needs: the records of each file lie where the file is.
TEST_F(TwoHosts, MovesAmidTheOtherHostsMovesKeepEveryFilesRecords) {
  for (const char* act : {"DieAmidAMoveWhileAnotherStarts", "DieAmidAMoveWhileAnotherMoves"}) {
    SCOPED_TRACE(act);
    std::string lines;
    for (int i = 0; i < 2; ++i) {
      const std::string path = files_.Write(JoinPath("from", kMovedNames[i]), "TITLE=Song\n");
      lines += test::FileLine(path);
    }
    files_.MakeFolder("to");
    gExplorer.shortcuts.clear();
    const std::string list = AddDatabase("db", lines);
    gExplorer.view = ListedLocation();
    EntryList listed;
    for (int i = 0; i < 2; ++i) listed.push_back(RefPtr(&ListFile(MovedFile(Home(), "from", i))));
    MediaDB_ToggleFavorites(gExplorer.view, listed, MediaInfoRecord::kFavorite);
    CloseCaches();

    ASSERT_EQ(OtherHostDoes(act, Home()), kKilled);
    EXPECT_FALSE(files_.Exists("home/MetadataCaches/moves-in-progress.txt.tervox-lock"));
    FileOps_FinishInterruptedMoves();
    const EntryList entries = ReadDatabase(list).entries;
    ASSERT_EQ(entries.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const std::string from = MovedFile(Home(), "from", i);
      const std::string at = file_exists(from.c_str()) ? from : MovedFile(Home(), "to", i);
      EXPECT_EQ(entries[i]->path.View(), at);
      EXPECT_EQ(SavedInCache(at), "flags=1 TITLE=Song") << at;
      YVK_DeleteFileUTF8(at.c_str());
    }
    EXPECT_FALSE(files_.Exists("home/MetadataCaches/moves-in-progress.txt"));
    CloseCaches();
  }
}

// The records of a moved file leave the cache of its old folder only once the cache of its new
// one holds them on the disk.
TEST_F(TwoHosts, AMovedFilesRecordsStayInTheOldCacheUntilTheNewOneIsSaved) {
  const std::string from = files_.Write(JoinPath("from", kMovedNames[0]), "TITLE=Song\n");
  const std::string neighbour = files_.Write(JoinPath("to", kMovedNames[1]), "TITLE=Song\n");
  gExplorer.shortcuts.clear();
  const std::string list = AddDatabase("db", test::FileLine(from));
  for (const std::string& path : {from, neighbour}) MarkAsFavorite(path);
  CloseCaches();

  ASSERT_EQ(OtherHostDoes("MoveWhileTheTargetsCacheIsHeldAndDie", Home()), kKilled);
  FileOps_FinishInterruptedMoves();
  const std::string to = MovedFile(Home(), "to", 0);
  ASSERT_TRUE(file_exists(to.c_str()));
  EXPECT_EQ(SavedInCache(to), "flags=1 TITLE=Song");
  EXPECT_EQ(ReadDatabase(list).entries.at(0)->path.View(), to);
}

// The other host's part of the tests above. It exists only in the process that a test starts, so
// a listing of this program's tests never shows it as a test of its own.
class OtherHost : public LibraryTest {
 public:
  OtherHost(const Act& act, std::string home) : act_(act), home_(std::move(home)) {}

  void TestBody() override {
    static std::string resourceFolder;
    resourceFolder = home_;
    GetResourcePath = [] { return resourceFolder.c_str(); };
    act_.run(home_);
  }

 private:
  const Act& act_;
  std::string home_;
};

bool RegisterOtherHost() {
  const char* const act = std::getenv(kActVariable);
  const char* const home = std::getenv(kHomeVariable);
  if (!act || !home) return false;
  for (const Act& known : kActs) {
    if (std::string_view(known.name) != act) continue;
    testing::RegisterTest(kOtherHostSuite, kOtherHostTest, nullptr, nullptr, __FILE__, __LINE__,
                          [&known, home = std::string(home)]() -> testing::Test* {
                            return new OtherHost(known, home);
                          });
    return true;
  }
  return false;
}

[[maybe_unused]] const bool gIsOtherHost = RegisterOtherHost();

}  // namespace
