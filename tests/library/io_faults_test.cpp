// Every change the library makes to the user's data, with each of its reading and writing steps
// failed in turn: once alone, as a file that is briefly locked or absent fails, and once with
// every later step, as a full disk fails. After each run every file is old or new, or in one of
// the few whole states between that an operation names, and once the fault is gone what the run
// held back in memory reaches the disk, unless the change was refused as a whole and said so, or
// refused without a word where that is the rule.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/file_copy.h"
#include "library/file_moves.h"
#include "library/file_rename.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/metadata_write.h"
#include "library/moved_records.h"
#include "library/scan_job.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/file_snapshot.h"

namespace {

using Snapshot = test::FileSnapshot;

constexpr int kListedFiles = 6;
constexpr std::string_view kMovesNote = "moves-in-progress.txt";
// The files of `media` that the user marked before each operation: a favourite and an edit.
constexpr int kFavorite = 0;
constexpr int kEdited = 1;

std::vector<int> gDiskCounterCodes;

// Gives the file the same time in every run, because the records that an operation writes hold it.
void PinTime(const std::filesystem::path& path) {
  static const auto kPinned = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(path, kPinned);
}

void WriteMedia(const std::string& path, std::string_view contents) {
  WriteWholeFile(path, contents);
  PinTime(path);
}
// The messages that told the user of a failure.
std::vector<std::string> gMessages;

int WINAPI NoteMessage(HWND, LPCSTR text, LPCSTR, UINT) {
  gMessages.emplace_back(text ? text : "");
  return IDOK;
}

int WINAPI NoteWideMessage(HWND, LPCWSTR text, LPCWSTR, UINT) {
  gMessages.push_back(text ? Narrow(text) : "");
  return IDOK;
}

class IoFaultTest : public LibraryTest {
 protected:
  IoFaultTest() {
    ProjectCreateFileRead = test::OpenFaultyLineReader;
    ProjectCreateFileWrite = test::CreateFaultyLineWriter;
    update_disk_counters = [](int read, int written) {
      for (const int code : {read, written}) {
        if (code < 0) gDiskCounterCodes.push_back(code);
      }
    };
    test::IoFaults::Watch(files_.Path());
    gHost.wroteTags = [](const std::string& path) { PinTime(path); };
    GetPeakFileNameEx = [](const char* path, char* buffer, int size, int) {
      YVK_FormatBounded(buffer, size, "%s.peaks", path);
    };

    std::string lines = "PATH \"" + files_.MakeFolder("media") + "\"\n";
    for (int i = 0; i < kListedFiles; ++i) {
      media_.push_back(files_.Path(Format("media/%02d.wav", i)));
      WriteMedia(media_.back(), "TITLE=Sound\n");
      lines += "FILE \"" + media_.back() + "\" 12 0 1 0\nDATA t:Sound\n";
    }
    files_.MakeFolder("elsewhere");
    shown_ = AddDatabase("shown", lines);
    other_ = AddDatabase("other", lines);
    shortcuts_ = gExplorer.shortcuts;
    // What the user saved before: in both databases and in the folder's cache.
    ShowDatabase(shown_);
    MediaDB_ToggleFavorites(gExplorer.view, {gExplorer.view.entries[kFavorite]}, 1);
    EditInView(kEdited, "Mine");
    CloseCaches();
  }

  ~IoFaultTest() override {
    test::IoFaults::Disarm();
    update_disk_counters = nullptr;
  }

 public:
  using LibraryTest::files_;
  using LibraryTest::ListFile;
  using LibraryTest::RunScanToEnd;
  using LibraryTest::SavedInCache;

  // The view of a database as the window shows it; false when its list file could not be read.
  static bool ShowDatabase(const std::string& listPath) {
    gExplorer.view = ListedLocation();
    gExplorer.view.path = FilePart(listPath);
    return MediaDB_ReadListFile(listPath, &gExplorer.view.entries, &gExplorer.view.rootPaths);
  }

  static void Edit(MediaListEntry& entry, const std::string& path, const char* title) {
    gExplorer.view.RecordToChange(entry).SetField(MetadataField::Title, title, true);
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{path, RefPtr(&entry)}});
  }

  void EditInView(size_t index, const char* title) const {
    Edit(*gExplorer.view.entries.at(index), media_.at(index), title);
  }

  // The next change in a database view, which writes what the view holds and its list does not.
  static void WriteShownDatabase() {
    if (gExplorer.view.entries.empty()) return;
    const RefPtr<MediaListEntry> entry = gExplorer.view.entries.front();
    MediaDB_SaveCachedChanges(gExplorer.view, {{entry->path.Get(), entry}});
  }

  Snapshot Take() const {
    Snapshot files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(files_.Path())) {
      if (item.is_regular_file()) files[item.path().string()] = ReadWholeFile(item.path().string());
    }
    return files;
  }

  // Lets what memory holds reach the disk, then puts the files back as they were and forgets it.
  void Restore(const Snapshot& files) const {
    ScanJob::End();
    CloseCaches();
    const Snapshot now = Take();
    for (const auto& [path, contents] : now) {
      if (!files.contains(path)) std::filesystem::remove(path);
    }
    for (const auto& [path, contents] : files) {
      if (const auto found = now.find(path); found != now.end() && found->second == contents)
        continue;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      WriteMedia(path, contents);
    }
    gExplorer.view = ListedLocation();
    gExplorer.shortcuts = shortcuts_;
    gTempMarks.Clear();
  }

  test::FileFunctionFaults fileFaults_{GetModuleHandleW(nullptr)};
  test::ImportPatch messageBox_{GetModuleHandleW(nullptr), "MessageBoxA",
                                reinterpret_cast<void*>(&NoteMessage)};
  test::ImportPatch wideMessageBox_{GetModuleHandleW(nullptr), "MessageBoxW",
                                    reinterpret_cast<void*>(&NoteWideMessage)};
  std::vector<std::string> media_;
  std::string shown_;
  std::string other_;
  std::vector<ShortcutInfo> shortcuts_;
  // What an operation's preparation leaves for its run.
  RefPtr<MediaListEntry> entry_;
};

// What the module does at its end, and the lists at their next update, read or write.
void SaveWhatWasKept(IoFaultTest&) {
  MediaDB_WriteKeptUpdates();
  MetaCache_SaveAll();
}

// A list file's lines as a reader takes them: quotes and line ends are the writer's choice. Files
// added for a scan to complete, known by their path alone, may be left out.
std::string PlainLines(const std::string& text, bool withUncompleted = true) {
  std::istringstream input(text);
  std::string kept;
  for (std::string line; std::getline(input, line);) {
    std::erase(line, '\r');
    if (line.starts_with("FILE ")) std::erase(line, '"');
    if (!withUncompleted && line.starts_with("FILE ") && line.ends_with(" 0 0 0 0")) continue;
    kept += line + '\n';
  }
  return kept;
}

// Files that hold the same, list files by their lines.
bool SameFiles(const Snapshot& a, const Snapshot& b) {
  return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
    return x.first == y.first &&
           (x.first.ends_with(kListFileExtension) ? PlainLines(x.second) == PlainLines(y.second)
                                                  : x.second == y.second);
  });
}

// Whether the files hold `contents` at the path; with none, whether they hold nothing there.
bool Holds(const Snapshot& files, const std::string& path, const std::string* contents) {
  const auto found = files.find(path);
  return found == files.end() ? !contents : contents && found->second == *contents;
}

// What a finished swap could not delete: the old file beside the new one. It stays for the user,
// and the next swap of that file fails.
bool IsLeftOverOfASwap(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                       const std::string& path, const std::string& contents) {
  constexpr std::string_view kOld = "-old";
  if (!path.ends_with(kOld)) return false;
  const std::string swapped = path.substr(0, path.size() - kOld.size());
  return Holds(before, swapped, &contents) && now.contains(swapped) &&
         Holds(after, swapped, &now.at(swapped));
}

// Every file holds what the operation did, and beside one the old file that its swap left.
bool DidItLeavingAnOldFile(const Snapshot& before, const Snapshot& after, const Snapshot& settled) {
  const bool allDone = std::ranges::all_of(
      after, [&](const auto& file) { return Holds(settled, file.first, &file.second); });
  return allDone && std::ranges::all_of(settled, [&](const auto& file) {
           return after.contains(file.first) ||
                  IsLeftOverOfASwap(before, after, settled, file.first, file.second);
         });
}

// A list that a scan could not write what it found into: it holds what it held before the scan,
// or, made for the scan, its folders; and the files that were added for the scan to complete.
bool IsUnfilled(const std::string* before, const std::string& lines) {
  const std::string kept = PlainLines(lines, false);
  if (before) return kept == PlainLines(*before, false);
  std::istringstream input(kept);
  std::string line;
  while (std::getline(input, line) && line.starts_with("PATH ")) {
  }
  return !kept.empty() && input.eof() && line.empty();
}

// The next move, or the module's next start, finishes what the note of moves in progress holds.
void SaveWhatWasKeptAndFinishMoves(IoFaultTest& test) {
  SaveWhatWasKept(test);
  FileOps_FinishInterruptedMoves();
}

struct Operation {
  const char* name;
  // Brings the window to where the user starts the operation, with no fault.
  std::function<void(IoFaultTest&)> prepare;
  // False when the operation told the user that it was not done.
  std::function<bool(IoFaultTest&)> run;
  // What brings the changes that memory held back to the disk once the fault is gone: the next
  // change in the same view, or the caches leaving memory.
  std::function<void(IoFaultTest&)> settle = SaveWhatWasKept;
  // The operation may stay undone without a word, as copies and moves of dropped files do.
  bool failsSilently = false;
  std::vector<test::SweepMode> sweeps = test::kBothSweepModes;
  // Whether the step, failed, leaves whole files that are neither old nor new, which the settling
  // brings to the new ones: a rewritten file's new record with the file's old size and time, which
  // sends the next look back to the file; an entry whose file could not be confirmed missing.
  std::function<bool(const IoFaultTest&, const test::TakenStep&)> settlesLater = nullptr;
  // A new database takes the next free name when one fails.
  bool choosesAFreeListName = false;
  // A scan whose list cannot take what it found leaves the list as it was and says nothing.
  bool scanMayLeaveItsListOld = false;
  // Checks what lives in memory only, once the operation is settled.
  std::function<void(const IoFaultTest&)> expectInMemory = nullptr;
  // Checks what the operation left on the disk when nothing failed.
  std::function<void(const IoFaultTest&)> expectDone = nullptr;
};

void PrintTo(const Operation& operation, std::ostream* out) {
  *out << operation.name;
}

void Nothing(IoFaultTest&) {}

// The next change in a database view writes what earlier ones could not.
void SettleDatabaseView(IoFaultTest&) {
  IoFaultTest::WriteShownDatabase();
  MetaCache_SaveAll();
}

void ShowShown(IoFaultTest& test) {
  IoFaultTest::ShowDatabase(test.shown_);
}

// Lists the file in its folder's view, as the window does before the user acts on it.
void ListInFolder(IoFaultTest& test, int index) {
  test.entry_ = RefPtr(&test.ListFile(test.media_.at(index)));
}

bool Done(const std::function<void()>& change) {
  change();
  return true;
}

bool WriteTitleBack(IoFaultTest& test) {
  MediaInfo_EnsureRecord(test.entry_->info).SetField(MetadataField::Title, "Written", true);
  ChangedEntries changed;
  std::string errors;
  MetaWrite_WriteEntry(*test.entry_, gExplorer.view.path, changed, errors);
  MediaDB_CacheAndSaveChanges(gExplorer.view, changed);
  return errors.empty();
}

// A failed look at the status of media file `index`.
template <int index>
bool LooksAt(const IoFaultTest& test, const test::TakenStep& failed) {
  return failed.step == test::IoStep::FileStat && failed.path == test.media_.at(index);
}

bool Move(const std::string& from, const std::string& to) {
  if (!FileOps_MoveWithCompanions(from, to, true)) return false;
  FileOps_MoveRecordsAndMarks({{from, to}});
  return true;
}

// As the window moves a file: noted, so that what a fault held back follows at the next start.
bool MoveNoted(const std::string& from, const std::string& to) {
  FileMoves moves;
  return moves.Move(from, to);
}

bool Scan(const std::string& listPath, ScanModes mode) {
  if (!ScanJob::StartOnListFile(listPath, mode)) return false;
  IoFaultTest::RunScanToEnd();
  return true;
}

// The edited file dropped on another folder, copied or moved.
template <bool move>
bool DropElsewhere(IoFaultTest& test) {
  FileOps_CopyFilesToFolder(test.files_.Path("elsewhere"), Drop({test.media_[kEdited]}), true,
                            move);
  return true;
}

void SetUserValue(IoFaultTest& test, size_t index) {
  MediaListEntry& entry = *gExplorer.view.entries.at(index);
  gExplorer.view.RecordToChange(entry).SetUserField("Mood", "dark", true);
  MediaDB_CacheAndSaveChanges(gExplorer.view, {{test.media_[index], RefPtr(&entry)}});
}

// Lists the file in its folder's view with what its cache knows of it.
void ShowInFolder(IoFaultTest& test, int index) {
  ListInFolder(test, index);
  MediaInfo_ResolveEntry(FolderPart(test.media_.at(index)), *test.entry_);
}

// Reads the file again and drops its edits, as the window does when the user does not keep them.
bool DropEdits(IoFaultTest& test, int index) {
  return Done([&] {
    MediaInfo_RereadEntry(gExplorer.view, *test.entry_, test.media_.at(index), false);
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{test.media_.at(index), test.entry_}});
  });
}

// The file's record in its folder's cache holds what the media file does, and nothing else.
template <int index>
void SavedAsRead(const IoFaultTest& test) {
  EXPECT_EQ(IoFaultTest::SavedInCache(test.media_.at(index)), "TITLE=Sound");
}

bool RemoveMissing(IoFaultTest& test) {
  return Scan(test.shown_, {ScanMode::RemoveMissing, ScanMode::CheckOnly});
}

const Operation kOperations[] = {
    {"EditInDatabaseView", ShowShown,
     [](IoFaultTest& test) { return Done([&] { test.EditInView(3, "New"); }); },
     SettleDatabaseView},
    {"EditInFolderView", [](IoFaultTest& test) { ListInFolder(test, 4); },
     [](IoFaultTest& test) {
       return Done([&] { IoFaultTest::Edit(*test.entry_, test.media_[4], "New"); });
     }},
    {"FavoriteInDatabaseView", ShowShown,
     [](IoFaultTest&) {
       return Done([] { MediaDB_ToggleFavorites(gExplorer.view, {gExplorer.view.entries[5]}, 1); });
     },
     SettleDatabaseView},
    {"FavoriteInFolderView", [](IoFaultTest& test) { ListInFolder(test, 5); },
     [](IoFaultTest& test) {
       return Done([&] { MediaDB_ToggleFavorites(gExplorer.view, {test.entry_}, 1); });
     }},
    {"UserValueInDatabaseView", ShowShown,
     [](IoFaultTest& test) { return Done([&] { SetUserValue(test, 2); }); }, SettleDatabaseView},
    // What the user takes away is kept as surely as what the user sets.
    {"UnfavoriteInDatabaseView", ShowShown,
     [](IoFaultTest&) {
       return Done(
           [] { MediaDB_ToggleFavorites(gExplorer.view, {gExplorer.view.entries[kFavorite]}, 0); });
     },
     SettleDatabaseView},
    {"DropEditInDatabaseView", ShowShown,
     [](IoFaultTest&) {
       return RereadDroppingEdits(gExplorer.view, *gExplorer.view.entries[kEdited]);
     },
     SettleDatabaseView},
    {"RemoveUserValueInDatabaseView",
     [](IoFaultTest& test) {
       ShowShown(test);
       SetUserValue(test, 2);
     },
     [](IoFaultTest&) { return RereadDroppingEdits(gExplorer.view, *gExplorer.view.entries[2]); },
     SettleDatabaseView},
    // Opening the database is part of the change: a list that does not read whole shows nothing.
    {"FavoriteInADatabaseOpenedForIt", Nothing,
     [](IoFaultTest& test) {
       if (!IoFaultTest::ShowDatabase(test.shown_)) return false;
       MediaDB_ToggleFavorites(gExplorer.view, {gExplorer.view.entries[4]}, 1);
       return true;
     },
     SettleDatabaseView},
    {"DatabaseWrittenWhole", ShowShown,
     [](IoFaultTest& test) {
       gExplorer.view.entries.pop_back();
       return MediaDB_WriteListFile(test.shown_, gExplorer.view.entries, gExplorer.view.rootPaths);
     },
     Nothing},
    // The user's next write-back of the file. An old file that the first left beside it stops the
    // next one, and stays.
    {.name = "WriteBack",
     .prepare = [](IoFaultTest& test) { ListInFolder(test, 3); },
     .run = WriteTitleBack,
     .settle =
         [](IoFaultTest& test) {
           WriteTitleBack(test);
           SaveWhatWasKept(test);
         },
     .settlesLater = LooksAt<3>},
    // A file that changed on disk is read again as it is looked up, and keeps its user data.
    {"Reread",
     [](IoFaultTest& test) {
       WriteMedia(test.media_[kEdited], "TITLE=Changed on disk\nARTIST=Someone\n");
       ListInFolder(test, kEdited);
     },
     [](IoFaultTest& test) {
       return Done([&] {
         MediaInfo_GetForFile(test.media_[kEdited], InfoLookup::CacheOrFile, nullptr,
                              test.entry_->size, test.entry_->modifiedTime);
         MetaCache_SaveAll();
       });
     }},
    {"Rename", Nothing,
     [](IoFaultTest& test) {
       return Move(test.media_[kFavorite], test.media_[kFavorite] + ".moved");
     }},
    // The records that a full disk held back in the old folder follow at the next start.
    {"MoveToAnotherFolder", Nothing,
     [](IoFaultTest& test) {
       return MoveNoted(test.media_[kEdited], test.files_.Path("elsewhere/01.wav"));
     },
     SaveWhatWasKeptAndFinishMoves},
    {"CopyAndPaste", Nothing, DropElsewhere<false>, SaveWhatWasKept, true},
    {"MoveAndDrop", Nothing, DropElsewhere<true>, SaveWhatWasKeptAndFinishMoves, true},
    // A temporary mark lives in memory only, and follows its file wherever it went.
    {.name = "TemporaryMarkThenMove",
     .prepare = [](IoFaultTest& test) { gTempMarks.Mark(test.media_[kEdited]); },
     .run = DropElsewhere<true>,
     .settle = SaveWhatWasKeptAndFinishMoves,
     .failsSilently = true,
     .expectInMemory =
         [](const IoFaultTest& test) {
           const std::string moved = test.files_.Path("elsewhere/01.wav");
           const bool didMove = std::filesystem::exists(moved);
           EXPECT_EQ(gTempMarks.Contains(moved), didMove);
           EXPECT_EQ(gTempMarks.Contains(test.media_[kEdited]), !didMove);
         }},
    // A database that cannot be read takes no drop, and says nothing. The next scan for new files
    // completes the dropped files that the drop's scan could not.
    {.name = "DropOnADatabase",
     .prepare =
         [](IoFaultTest& test) {
           WriteMedia(test.files_.Path("elsewhere/new.wav"), "TITLE=New\n");
         },
     .run =
         [](IoFaultTest& test) {
           return Done([&] {
             MediaDB_AddDroppedFiles(test.shown_, Drop({test.files_.Path("elsewhere/new.wav")}));
             IoFaultTest::RunScanToEnd();
           });
         },
     .settle =
         [](IoFaultTest& test) {
           Scan(test.shown_, {ScanMode::CompleteNew, ScanMode::CheckOnly});
           SaveWhatWasKept(test);
         },
     .failsSilently = true,
     .scanMayLeaveItsListOld = true},
    {.name = "CreateADatabase",
     .prepare = Nothing,
     .run =
         [](IoFaultTest& test) {
           return Done([&] {
             MediaDB_CreateDatabase("Made", test.files_.Path("media"));
             IoFaultTest::RunScanToEnd();
           });
         },
     .choosesAFreeListName = true,
     .scanMayLeaveItsListOld = true},
    {.name = "ScanForNewFiles",
     .prepare =
         [](IoFaultTest& test) { WriteMedia(test.files_.Path("media/new.wav"), "TITLE=New\n"); },
     .run = [](IoFaultTest& test) { return Scan(test.shown_, {}); },
     .scanMayLeaveItsListOld = true},
    {.name = "RescanChanged",
     .prepare =
         [](IoFaultTest& test) { WriteMedia(test.media_[kEdited], "TITLE=Changed on disk\n"); },
     .run = [](IoFaultTest& test) { return Scan(test.shown_, ScanMode::RescanChanged); },
     .scanMayLeaveItsListOld = true},
    // The user's next removal takes out what this one could not confirm missing.
    {.name = "RemoveMissing",
     .prepare = [](IoFaultTest& test) { std::filesystem::remove(test.media_[3]); },
     .run = RemoveMissing,
     .settle =
         [](IoFaultTest& test) {
           RemoveMissing(test);
           SaveWhatWasKept(test);
         },
     .settlesLater = LooksAt<3>,
     .scanMayLeaveItsListOld = true},
    // What the user takes away is kept as surely as what the user sets.
    {.name = "UnfavoriteInFolderView",
     .prepare = [](IoFaultTest& test) { ShowInFolder(test, kFavorite); },
     .run =
         [](IoFaultTest& test) {
           return Done([&] { MediaDB_ToggleFavorites(gExplorer.view, {test.entry_}, 0); });
         },
     .expectDone = SavedAsRead<kFavorite>},
    {.name = "DropEditInFolderView",
     .prepare = [](IoFaultTest& test) { ShowInFolder(test, kEdited); },
     .run = [](IoFaultTest& test) { return DropEdits(test, kEdited); },
     .expectDone = SavedAsRead<kEdited>},
    {.name = "RemoveUserValueInFolderView",
     .prepare =
         [](IoFaultTest& test) {
           ShowInFolder(test, 2);
           gExplorer.view.RecordToChange(*test.entry_).SetUserField("Mood", "dark", true);
           MediaDB_CacheAndSaveChanges(gExplorer.view, {{test.media_[2], test.entry_}});
         },
     .run = [](IoFaultTest& test) { return DropEdits(test, 2); },
     .expectDone = SavedAsRead<2>},
    // The un-favourite that a full disk held back, then the file deleted and another host's save
    // of the same cache: the listing that no longer finds the file forgets it.
    {.name = "DeleteThenAnotherHostSaves",
     .prepare =
         [](IoFaultTest& test) {
           ShowInFolder(test, kFavorite);
           test::IoFaults::Arm({1, true});
           MediaDB_ToggleFavorites(gExplorer.view, {test.entry_}, 0);
           test::IoFaults::Disarm();
           std::filesystem::remove(test.media_[kFavorite]);
           MetadataCache other(FolderPart(test.media_[4]));
           other.Load();
           auto record = MakeRef<MediaInfoRecord>();
           record->fileFlags = MediaInfoRecord::kFavorite;
           other.Store(FilePart(test.media_[4]), {12, 1, record});
           other.Save();
         },
     .run =
         [](IoFaultTest& test) {
           return Done([&] {
             Texts listed;
             for (const std::string& path : test.media_) {
               if (std::filesystem::exists(path)) listed.emplace_back(FilePart(path));
             }
             MetaCache_PruneMissingFiles(FolderPart(test.media_[4]), listed);
           });
         },
     .expectDone =
         [](const IoFaultTest& test) {
           EXPECT_EQ(IoFaultTest::SavedInCache(test.media_[kFavorite]), "absent");
           EXPECT_EQ(IoFaultTest::SavedInCache(test.media_[4]), "flags=1");
         }},
    // The favourite's cache leaves memory for as many other folders as stay open.
    {"FavoriteThenEviction", [](IoFaultTest& test) { ListInFolder(test, 5); },
     [](IoFaultTest& test) {
       return Done([&] {
         MediaDB_ToggleFavorites(gExplorer.view, {test.entry_}, 1);
         for (size_t i = 0; i < kMaxOpenCaches; ++i)
           MetaCache_Open(test.files_.Path(Format("f%zu/a.wav", i)));
       });
     }},
};

class IoFaultSweep : public IoFaultTest, public test::SweptOperation<Operation> {
 protected:
  // The files as the operation finds them.
  Snapshot Prepare(const Snapshot& start) {
    Restore(start);
    TheOperation().prepare(*this);
    return TakeToCompare(start);
  }

  // A new database's list file may take the next free name when one fails; compared, they are one.
  Snapshot TakeToCompare(const Snapshot& start) const {
    Snapshot files = Take();
    if (!TheOperation().choosesAFreeListName) return files;
    Snapshot named;
    for (auto& [path, contents] : files) {
      const bool isNewList = path.ends_with(kListFileExtension) && !start.contains(path);
      named.emplace(
          isNewList ? files_.Path(std::string("home/MediaDB/(new)") + kListFileExtension) : path,
          std::move(contents));
    }
    return named;
  }

  // False when the operation said that it was not done.
  bool RunFailing(test::IoFaults::Fault fault) {
    gDiskCounterCodes.clear();
    gMessages.clear();
    test::IoFaults::Arm(fault);
    const bool done = TheOperation().run(*this);
    test::IoFaults::Disarm();
    return done && gMessages.empty();
  }

  void ExpectOldOrNew(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                      const std::string& context) {
    const auto isUnfilledList = [&](const std::string& path, const std::string& contents) {
      const auto old = before.find(path);
      return TheOperation().scanMayLeaveItsListOld && path.ends_with(kListFileExtension) &&
             IsUnfilled(old == before.end() ? nullptr : &old->second, contents);
    };
    for (const auto& [path, contents] : now) {
      // The note of moves in progress is read only to finish them: left over, it finishes nothing.
      if (path.ends_with(kMovesNote)) continue;
      EXPECT_TRUE(Holds(before, path, &contents) || Holds(after, path, &contents) ||
                  IsLeftOverOfASwap(before, after, now, path, contents) ||
                  isUnfilledList(path, contents))
          << path << " is neither old nor new after " << context;
    }
    for (const auto& [path, contents] : before) {
      EXPECT_TRUE(now.contains(path) || Holds(after, path, nullptr))
          << path << " is gone after " << context;
    }
  }

  // Every file holds what the operation did, but list files, which hold what they held before the
  // scan that could not write them.
  static bool LeftOnlyItsListOld(const Snapshot& before, const Snapshot& after,
                                 const Snapshot& settled) {
    std::set<std::string> paths;
    for (const Snapshot* files : {&after, &settled}) {
      for (const auto& [path, contents] : *files) paths.insert(path);
    }
    for (const std::string& path : paths) {
      const auto now = settled.find(path);
      const auto done = after.find(path);
      if (now != settled.end() && done != after.end() && now->second == done->second) continue;
      if (!path.ends_with(kListFileExtension) || now == settled.end()) return false;
      const auto old = before.find(path);
      if (!IsUnfilled(old == before.end() ? nullptr : &old->second, now->second)) return false;
    }
    return true;
  }

  // Once the fault is gone, the disk holds what the operation did, or what it held before where
  // the operation was refused, or what an operation of its kind may leave.
  bool IsDoneOrRefused(const Snapshot& before, const Snapshot& after, const Snapshot& settled,
                       bool done) const {
    const bool refused = (!done || TheOperation().failsSilently) && SameFiles(settled, before);
    const bool listLeftOld =
        TheOperation().scanMayLeaveItsListOld && LeftOnlyItsListOld(before, after, settled);
    return settled == after || refused || listLeftOld ||
           DidItLeavingAnOldFile(before, after, settled);
  }
};

TEST_P(IoFaultSweep, EveryStepFailedInTurnLosesNothing) {
  const test::FaultSweep sweep(TheMode());
  const Snapshot start = Take();
  const Snapshot before = Prepare(start);
  ASSERT_TRUE(RunFailing(sweep.Counting())) << "the operation fails without a fault";
  const int steps = sweep.CountedSteps();
  TheOperation().settle(*this);
  if (TheOperation().expectDone) TheOperation().expectDone(*this);
  const Snapshot after = TakeToCompare(start);
  ASSERT_GT(steps, 0) << "the operation reads and writes nothing";
  ASSERT_NE(before, after) << "the operation changes nothing";

  // Each failed step in one line, and the files after the first in full.
  std::string lost;
  bool done = false;
  sweep.FailEachStep(
      steps,
      [&](const test::IoFaults::Fault& fault) {
        Prepare(start);
        done = RunFailing(fault);
      },
      [&](const std::string& context) {
        const std::optional<test::TakenStep> failed = test::IoFaults::FirstFailure();
        const auto& settlesLater = TheOperation().settlesLater;
        if (!failed || !settlesLater || !settlesLater(*this, *failed))
          ExpectOldOrNew(before, after, TakeToCompare(start), context);
        if (failed && failed->step == test::IoStep::FileWrite) {
          EXPECT_FALSE(gDiskCounterCodes.empty())
              << "the disk counters heard nothing of " << context;
        }

        TheOperation().settle(*this);
        if (TheOperation().expectInMemory) {
          SCOPED_TRACE(context);
          TheOperation().expectInMemory(*this);
        }
        const Snapshot settled = TakeToCompare(start);
        if (!IsDoneOrRefused(before, after, settled, done)) {
          lost += context + (lost.empty() ? ":\n" + test::Differences(after, settled) : "\n");
        }
      });
  EXPECT_TRUE(lost.empty()) << "Once the fault was gone, the disk did not hold what the "
                               "operation did, nor was the operation refused, after\n"
                            << lost;
  Restore(start);
}

INSTANTIATE_TEST_SUITE_P(Library, IoFaultSweep,
                         testing::ValuesIn(test::SweepRows<Operation>(kOperations)),
                         test::SweepRowName<Operation>);

// Shown, the database is written whole; from a folder view, every database is updated.
TEST_F(IoFaultTest, AnEditLeavesAListFileAsItWasWhenTheDiskFillsAfterTenLines) {
  constexpr test::IoFaults::Fault kRoomForTenLines = {11, true, test::IoStep::LineWrite};
  const std::string before = ReadWholeFile(shown_);
  ShowDatabase(shown_);
  test::IoFaults::Arm(kRoomForTenLines);
  EditInView(2, "New");
  EXPECT_EQ(ReadWholeFile(shown_), before);

  test::IoFaults::Arm(kRoomForTenLines);
  Edit(ListFile(media_[3]), media_[3], "New");
  EXPECT_GT(test::IoFaults::Count(), 10);
  EXPECT_EQ(ReadWholeFile(shown_), before);
}

// Changes from outside a database's view that its list could not take stay in memory: whoever
// reads the list meanwhile sees them, and they reach it in their order once it takes them.
TEST_F(IoFaultTest, ChangesThatAListCouldNotTakeReachItLaterInTheirOrder) {
  constexpr test::IoFaults::Fault kFullDisk = {1, true};
  const std::string before = ReadWholeFile(shown_);
  const std::string renamed = files_.Path("media/04 moved.wav");
  test::IoFaults::Arm(kFullDisk);
  ASSERT_TRUE(Move(media_[4], renamed));
  Edit(ListFile(renamed), renamed, "New");
  EXPECT_EQ(ReadWholeFile(shown_), before);
  const auto expected = [](const char* favorite, const char* edited) {
    return Texts{Format("00.wav: %sTITLE=Sound", favorite),
                 Format("01.wav: TITLE%s", edited),
                 "02.wav: TITLE=Sound",
                 "03.wav: TITLE=Sound",
                 "04 moved.wav: TITLE*=New",
                 "05.wav: TITLE=Sound"};
  };
  const std::map<std::string, Texts> lists = {{shown_, expected("flags=1 ", "*=Mine")},
                                              {other_, expected("", "=Sound")}};
  EXPECT_EQ(Describe(ReadDatabase(other_).entries), lists.at(other_));

  test::IoFaults::Disarm();
  MediaDB_WriteKeptUpdates();
  for (const auto& [listPath, entries] : lists) {
    test::IoFaults::Arm({1, false, test::IoStep::LineCreate});
    EXPECT_EQ(Describe(ReadDatabase(listPath).entries), entries) << listPath;
    EXPECT_FALSE(test::IoFaults::FirstFailure()) << "the list was written again: " << listPath;
  }
}

// An edit in a database's view comes behind what its list kept from outside the view: while the
// list cannot take those first, it keeps the edit too, rather than take it and have them undo it.
TEST_F(IoFaultTest, AnEditInADatabaseViewWaitsForTheChangesThatItsListKept) {
  constexpr test::IoFaults::Fault kFullDisk = {1, true};
  constexpr test::IoFaults::Fault kOneWriterRefused = {1, false, test::IoStep::LineCreate};
  test::IoFaults::Arm(kFullDisk);
  Edit(ListFile(media_[3]), media_[3], "In its folder");
  ASSERT_TRUE(ShowDatabase(shown_));

  test::IoFaults::Arm(kOneWriterRefused);
  EditInView(3, "In the view");
  test::IoFaults::Disarm();
  MediaDB_WriteKeptUpdates();
  EXPECT_EQ(Describe(ReadDatabase(shown_).entries).at(3), "03.wav: TITLE*=In the view");
}

}  // namespace
