// Every change the library makes to the user's data, with each of its reading and writing steps
// failed in turn: once alone, as a file that is briefly locked or absent fails, and once with
// every later step, as a full disk fails. After each run every file is old or new, and once the
// fault is gone what the run held back in memory reaches the disk, unless the change was refused
// as a whole and said so.
#include <filesystem>
#include <map>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/file_copy.h"
#include "library/file_rename.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/metadata_write.h"
#include "library/scan_job.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"
#include "tests/support/file_function_faults.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

constexpr int kListedFiles = 6;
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

  // The view of a database as the window shows it; false when its list file could not be read.
  static bool ShowDatabase(const std::string& listPath) {
    gExplorer.view = ListedLocation();
    gExplorer.view.path = FilePart(listPath);
    return MediaDB_ReadListFile(listPath, &gExplorer.view.entries, &gExplorer.view.rootPaths);
  }

  static void Edit(MediaListEntry& entry, const std::string& path, const char* title) {
    MediaInfo_EnsureRecord(entry.info).SetField(MetadataField::Title, title, true);
    MediaDB_StoreChangedEntries(gExplorer.view, {{path, RefPtr(&entry)}});
  }

  void EditInView(size_t index, const char* title) const {
    Edit(*gExplorer.view.entries.at(index), media_.at(index), title);
  }

  // The next change in a database view, which writes what the view holds and its list does not.
  static void WriteShownDatabase() {
    if (gExplorer.view.entries.empty()) return;
    const RefPtr<MediaListEntry> entry = gExplorer.view.entries.front();
    MediaDB_SaveChangedEntries(gExplorer.view, {{entry->path.Get(), entry}});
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

struct SweepMode {
  const char* name;
  bool lasting;
};

void PrintTo(const SweepMode& mode, std::ostream* out) {
  *out << mode.name;
}

constexpr SweepMode kOneStepFails = {"OneStepFails", false};
constexpr SweepMode kTheDiskFills = {"TheDiskFills", true};

// What the module does at its end, and the lists at their next update, read or write.
void SaveWhatWasKept(IoFaultTest&) {
  MediaDB_WriteKeptUpdates();
  MetaCache_SaveAll();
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
  std::vector<SweepMode> sweeps = {kOneStepFails, kTheDiskFills};
};

void PrintTo(const Operation& operation, std::ostream* out) {
  *out << operation.name;
}

void Nothing(IoFaultTest&) {}

void SaveCaches(IoFaultTest&) {
  MetaCache_SaveAll();
}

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

bool Move(const std::string& from, const std::string& to) {
  if (!FileOps_MoveWithCompanions(from, to, true)) return false;
  FileOps_RecordMoves({{from, to}});
  return true;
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
     [](IoFaultTest& test) {
       return Done([&] {
         MediaListEntry& entry = *gExplorer.view.entries.at(2);
         MediaInfo_EnsureRecord(entry.info).SetUserField("Mood", "dark", true);
         MediaDB_StoreChangedEntries(gExplorer.view, {{test.media_[2], RefPtr(&entry)}});
       });
     },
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
    {"MoveToAnotherFolder", Nothing,
     [](IoFaultTest& test) {
       return Move(test.media_[kEdited], test.files_.Path("elsewhere/01.wav"));
     }},
    {"CopyAndPaste", Nothing,
     [](IoFaultTest& test) {
       return Done([&] {
         FileOps_CopyFilesToFolder(test.files_.Path("elsewhere"), Drop({test.media_[kEdited]}),
                                   true, false);
       });
     },
     SaveCaches, true},
    // The favourite's cache leaves memory for twenty other folders.
    {"FavoriteThenEviction", [](IoFaultTest& test) { ListInFolder(test, 5); },
     [](IoFaultTest& test) {
       return Done([&] {
         MediaDB_ToggleFavorites(gExplorer.view, {test.entry_}, 1);
         for (int i = 0; i < 20; ++i) MetaCache_Open(test.files_.Path(Format("f%d/a.wav", i)));
       });
     }},
};

class IoFaultSweep : public IoFaultTest,
                     public testing::WithParamInterface<std::tuple<Operation, SweepMode>> {
 protected:
  const Operation& TheOperation() const { return std::get<0>(GetParam()); }

  // The files as the operation finds them.
  Snapshot Prepare(const Snapshot& start) {
    Restore(start);
    TheOperation().prepare(*this);
    return Take();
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

  static void ExpectOldOrNew(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                             const std::string& context) {
    const auto holds = [](const Snapshot& files, const std::string& path,
                          const std::string* contents) {
      const auto found = files.find(path);
      return found == files.end() ? !contents : contents && found->second == *contents;
    };
    for (const auto& [path, contents] : now) {
      EXPECT_TRUE(holds(before, path, &contents) || holds(after, path, &contents))
          << path << " is neither old nor new after " << context;
    }
    for (const auto& [path, contents] : before) {
      EXPECT_TRUE(now.contains(path) || holds(after, path, nullptr))
          << path << " is gone after " << context;
    }
  }

  static std::string Differences(const Snapshot& expected, const Snapshot& now) {
    std::string text;
    for (const auto& [path, contents] : expected) {
      const auto found = now.find(path);
      if (found == now.end()) {
        text += "missing " + path + "\n";
      } else if (found->second != contents) {
        text += "changed " + path + ":\n" + found->second + "rather than:\n" + contents;
      }
    }
    for (const auto& [path, contents] : now) {
      if (!expected.contains(path)) text += "left over " + path + "\n";
    }
    return text;
  }
};

TEST_P(IoFaultSweep, EveryStepFailedInTurnLosesNothing) {
  const bool lasting = std::get<1>(GetParam()).lasting;
  const Snapshot start = Take();
  const Snapshot before = Prepare(start);
  ASSERT_TRUE(RunFailing({})) << "the operation fails without a fault";
  const int steps = static_cast<int>(std::ranges::count_if(
      test::IoFaults::Taken(),
      [lasting](const test::TakenStep& taken) { return !lasting || test::IsWrite(taken.step); }));
  TheOperation().settle(*this);
  const Snapshot after = Take();
  ASSERT_GT(steps, 0) << "the operation reads and writes nothing";
  ASSERT_NE(before, after) << "the operation changes nothing";

  // Each failed step in one line, and the files after the first in full.
  std::string lost;
  for (int step = 1; step <= steps; ++step) {
    Prepare(start);
    const bool done = RunFailing({step, lasting});
    const std::optional<test::TakenStep> failed = test::IoFaults::FirstFailure();
    const std::string context =
        failed ? Describe(*failed, step) : Format("step %d, which was not taken", step);
    const bool hadFailed = HasFailure();
    ExpectOldOrNew(before, after, Take(), context);
    if (failed && failed->step == test::IoStep::FileWrite) {
      EXPECT_FALSE(gDiskCounterCodes.empty()) << "the disk counters heard nothing of " << context;
    }

    TheOperation().settle(*this);
    const Snapshot settled = Take();
    const bool refused = (!done || TheOperation().failsSilently) && settled == before;
    if (settled != after && !refused) {
      lost += context + (lost.empty() ? ":\n" + Differences(after, settled) : "\n");
    }
    if (HasFailure() && !hadFailed) break;
  }
  EXPECT_TRUE(lost.empty()) << "Once the fault was gone, the disk did not hold what the "
                               "operation did, nor was the operation refused, after\n"
                            << lost;
  Restore(start);
}

std::string RowName(const testing::TestParamInfo<IoFaultSweep::ParamType>& row) {
  return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
}

std::vector<IoFaultSweep::ParamType> Rows() {
  std::vector<IoFaultSweep::ParamType> rows;
  for (const Operation& operation : kOperations) {
    for (const SweepMode& mode : operation.sweeps) rows.emplace_back(operation, mode);
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Library, IoFaultSweep, testing::ValuesIn(Rows()), RowName);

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

}  // namespace
