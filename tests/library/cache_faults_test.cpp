// The metadata caches when their files let them down: a read cut short, a full disk, and a file
// that another host process on the same resource folder saved meanwhile.
#include <functional>
#include <utility>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/metadata_cache.h"
#include "tests/library/interrupted_line_writer.h"
#include "tests/library/library_fixture.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/io_faults.h"

namespace {

constexpr test::IoFaults::Fault kReadFailsAfterTwoLines = {3, false, test::IoStep::LineRead};
constexpr test::IoFaults::Fault kFullDisk = {1, true};

class CacheFaults : public LibraryTest {
 protected:
  CacheFaults() {
    ProjectCreateFileRead = test::OpenFaultyLineReader;
    ProjectCreateFileWrite = test::CreateFaultyLineWriter;
    test::IoFaults::Watch(files_.Path());
  }
  ~CacheFaults() override { test::IoFaults::Disarm(); }

  test::FileFunctionFaults fileFaults_{GetModuleHandleW(nullptr)};

  std::string Media(std::string_view name) const { return files_.Path(JoinPath("media", name)); }
  std::string CacheFilePath() const {
    return MetaCache_GetFilePath(MetadataCache(FolderPart(Media("a.wav"))), false).value();
  }
  static void SetFlags(const std::string& path, int32_t flags) {
    MetaCache_SetFileFlags(path, 1, 1, flags);
  }
};

TEST_F(CacheFaults, AReadCutShortNeverSavesOverTheUnreadPart) {
  const Texts saved = {Media("a.wav"), Media("b.wav"), Media("c.wav")};
  for (const std::string& path : saved) SetFlags(path, MediaInfoRecord::kFavorite);
  MetaCache_Flush(Media(""));
  CloseCaches();

  test::IoFaults::Arm(kReadFailsAfterTwoLines);
  SetFlags(Media("new.wav"), MediaInfoRecord::kFavorite);
  // The file fails to read whole once more, so nothing can be written.
  test::IoFaults::Arm(kReadFailsAfterTwoLines);
  MetaCache_Flush(Media(""));
  test::IoFaults::Disarm();
  for (const std::string& path : saved) EXPECT_EQ(SavedInCache(path), "flags=1") << path;
  EXPECT_EQ(SavedInCache(Media("new.wav")), "absent");

  MetaCache_Flush(Media(""));
  for (const std::string& path : saved) EXPECT_EQ(SavedInCache(path), "flags=1") << path;
  EXPECT_EQ(SavedInCache(Media("new.wav")), "flags=1");
}

// A file that changed is read again while its folder's cache file could not be opened, or was read
// only in part: what the user gave it there is not lost when the cache is saved.
TEST_F(CacheFaults, AFileReadAgainWhileItsCacheCouldNotBeReadKeepsItsUserData) {
  constexpr test::IoFaults::Fault kOpenFails = {1, false, test::IoStep::LineOpen};
  for (const test::IoFaults::Fault fault :
       {test::IoFaults::Fault{}, kOpenFails, kReadFailsAfterTwoLines}) {
    SCOPED_TRACE(fault.failing);
    SetFlags(Media("a.wav"), MediaInfoRecord::kFavorite);
    const std::string changed = files_.Write("media/b.wav", "TITLE=Old\n");
    RefPtr<MediaInfoRecord> mine = LookUp(changed)->Clone();
    mine->fileFlags = MediaInfoRecord::kFavorite;
    mine->SetField(MetadataField::Title, "Mine", true);
    mine->SetUserField("Mood", "dark", true);
    const FileStatus status = YVK_StatUTF8(changed.c_str()).value();
    MetaCache_StoreFileInfo(changed, mine, status.size, status.modifiedTime);
    MetaCache_Flush(Media(""));
    CloseCaches();

    files_.Write("media/b.wav", "TITLE=Changed on disk\nARTIST=Someone\n");
    test::IoFaults::Arm(fault);
    LookUp(changed);
    test::IoFaults::Disarm();
    MetaCache_Flush(Media(""));
    EXPECT_EQ(SavedInCache(changed), "flags=1 TITLE*=Mine ARTIST=Someone Mood*=dark");
    EXPECT_EQ(SavedInCache(Media("a.wav")), "flags=1");
    CloseCaches();
  }
}

TEST_F(CacheFaults, AFileMovedWhileItsCacheCouldNotBeOpenedTakesItsUserDataAlong) {
  constexpr test::IoFaults::Fault kOpenFails = {1, false, test::IoStep::LineOpen};
  SetFlags(Media("a.wav"), MediaInfoRecord::kFavorite);
  MetaCache_Flush(Media(""));
  CloseCaches();

  test::IoFaults::Arm(kOpenFails);
  MetaCache_MoveFileInfo(Media("a.wav"), Media("b.wav"));
  test::IoFaults::Disarm();
  MetaCache_Flush(Media(""));
  EXPECT_EQ(SavedInCache(Media("a.wav")), "absent");
  EXPECT_EQ(SavedInCache(Media("b.wav")), "flags=1");
}

// More caches than are kept open wait for room, each with its favourite.
TEST_F(CacheFaults, AFavoriteThatMetAFullDiskIsSavedOnceThereIsRoom) {
  const auto path = [this](int folder) { return files_.Path(Format("folder%02d\\a.wav", folder)); };
  constexpr int kFolders = kMaxOpenCaches + 1;
  test::IoFaults::Arm(kFullDisk);
  for (int folder = 0; folder < kFolders; ++folder) {
    SetFlags(path(folder), MediaInfoRecord::kFavorite);
    MetaCache_Flush(FolderPart(path(folder)));
  }
  CloseCaches();
  test::IoFaults::Disarm();
  EXPECT_EQ(SavedInCache(path(0)), "absent");

  CloseCaches();
  for (int folder = 0; folder < kFolders; ++folder) {
    EXPECT_EQ(SavedInCache(path(folder)), "flags=1") << folder;
  }
}

// What was read from the files can be read again, so it holds no cache open: a scan of a
// thousand folders on a full disk would keep them all.
TEST_F(CacheFaults, OnAFullDiskOnlyCachesWithUserDataStayOpen) {
  const auto path = [this](int folder) { return files_.Path(Format("folder%02d\\a.wav", folder)); };
  constexpr int kFolders = kMaxOpenCaches + 1;
  for (int folder = 0; folder < kFolders; ++folder) {
    files_.Write(Format("folder%02d\\a.wav", folder), "TITLE=Read\n");
  }
  test::IoFaults::Arm(kFullDisk);
  for (int folder = 0; folder < kFolders; ++folder) LookUp(path(folder));
  EXPECT_TRUE(MetaCache_FindFile(path(kFolders - 1)));
  EXPECT_FALSE(MetaCache_FindFile(path(0)));
}

// The other process runs the same code, in a cache of its own.
TEST_F(CacheFaults, ASaveKeepsWhatAnotherProcessSavedMeanwhile) {
  SetFlags(Media("mine.wav"), 1);
  SetFlags(Media("theirs.wav"), 1);
  MetaCache_Flush(Media(""));
  CloseCaches();

  SetFlags(Media("mine.wav"), 2);
  MetadataCache other(FolderPart(Media("a.wav")));
  other.Load();
  for (const char* name : {"mine.wav", "theirs.wav", "new.wav"}) {
    auto record = MakeRef<MediaInfoRecord>();
    record->fileFlags = 4;
    other.Store(name, {1, 1, record});
  }
  other.Save();

  MetaCache_Flush(Media(""));
  EXPECT_EQ(SavedInCache(Media("mine.wav")), "flags=2");
  EXPECT_EQ(SavedInCache(Media("theirs.wav")), "flags=4");
  EXPECT_EQ(SavedInCache(Media("new.wav")), "flags=4");
  EXPECT_EQ(MetaCache_GetFileFlags(Media("new.wav")), 4);
}

// A save after a damaged file line gives the files around it exactly what they held, whether the
// line was cut, which leaves its own file what it can, or its keyword took a flipped byte.
TEST_F(CacheFaults, ASaveAfterADamagedFileLineKeepsTheFilesAroundItAsTheyWere) {
  const std::string cacheFile =
      MetaCache_GetFilePath(MetadataCache(FolderPart(Media("a.wav"))), true).value();
  const std::pair<const char*, const char*> cases[] = {
      {"F b.wav", "TITLE*=theirs k*=theirs"},
      {"G b.wav 1 0 1 1", "absent"},
      {"f b.wav 1 0 1 1", "absent"},
  };
  for (const auto& [damaged, saved] : cases) {
    SCOPED_TRACE(damaged);
    WriteWholeFile(cacheFile, "C10018 media\nF a.wav 1 0 1 1\nD T mine\nU k mine 1\n" +
                                  std::string(damaged) +
                                  "\nD T theirs\nU k theirs 1\nF c.wav 1 0 1\nD t c\n");
    SetFlags(Media("new.wav"), MediaInfoRecord::kFavorite);
    MetaCache_Flush(Media(""));
    EXPECT_EQ(SavedInCache(Media("a.wav")), "flags=1 TITLE*=mine k*=mine");
    EXPECT_EQ(SavedInCache(Media("b.wav")), saved);
    EXPECT_EQ(SavedInCache(Media("c.wav")), "TITLE=c");
    EXPECT_EQ(SavedInCache(Media("new.wav")), "flags=1");
    CloseCaches();
  }
}

// Each step of a load and a save fails in turn, alone and as a disk that fills.
TEST_F(CacheFaults, EveryStepOfALoadAndASaveFailedInTurnLosesNothing) {
  const auto cacheFile = [this] { return ReadWholeFile(CacheFilePath()); };
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) SetFlags(Media(name), 1);
  MetaCache_Flush(Media(""));
  CloseCaches();
  const std::string before = cacheFile();
  const auto change = [this] {
    SetFlags(Media("new.wav"), 1);
    MetaCache_Flush(Media(""));
  };
  test::IoFaults::Arm();
  change();
  test::IoFaults::Disarm();
  const int steps = test::IoFaults::Count();
  const std::string after = cacheFile();
  ASSERT_NE(before, after);

  for (const bool lasting : {false, true}) {
    for (int step = 1; step <= steps; ++step) {
      WriteWholeFile(CacheFilePath(), before);
      test::IoFaults::Arm({step, lasting});
      change();
      test::IoFaults::Disarm();
      const std::string now = cacheFile();
      EXPECT_TRUE(now == before || now == after) << step << (lasting ? " lasting: " : ": ") << now;
      CloseCaches();
      EXPECT_EQ(cacheFile(), after) << step << (lasting ? " lasting" : "");
    }
  }
}

// Two saves of one size in one instant still tell apart, as each puts another file in place.
TEST_F(CacheFaults, TwoProcessesSavingInTurnKeepEachOthersChanges) {
  for (const char* name : {"x.wav", "y.wav"}) SetFlags(Media(name), 1);
  MetaCache_Flush(Media(""));
  CloseCaches();
  MetadataCache first(FolderPart(Media("a.wav")));
  MetadataCache second(FolderPart(Media("a.wav")));
  first.Load();
  second.Load();
  for (int flags = 2; flags < 10; ++flags) {
    auto record = MakeRef<MediaInfoRecord>();
    record->fileFlags = flags;
    first.Store("x.wav", {1, 1, record});
    first.Save();
    second.Store("y.wav", {1, 1, record});
    second.Save();
    ASSERT_EQ(SavedInCache(Media("x.wav")), Format("flags=%d", flags));
    ASSERT_EQ(SavedInCache(Media("y.wav")), Format("flags=%d", flags));
  }
}

// The other process saves the same cache while this one writes it, past the host's first block,
// or between its writing and its swap.
TEST_F(CacheFaults, TwoProcessesSavingAtOnceKeepEachOthersChanges) {
  constexpr int kFiles = 2000;
  const auto name = [](int i) { return Format("%04d.wav", i); };
  const auto read = [](int i) {
    auto record = MakeRef<MediaInfoRecord>();
    record->SetField(MetadataField::Title, Format("A title long enough to fill lines %d", i),
                     false);
    return record;
  };
  const auto favorite = [&read](int i) {
    RefPtr<MediaInfoRecord> record = read(i);
    record->fileFlags = MediaInfoRecord::kFavorite;
    return record;
  };
  for (int i = 0; i < kFiles; ++i)
    MetaCache_StoreFileInfo(Media(name(i)), read(i), 1, 1, CacheChange::Read);
  MetaCache_Flush(Media(""));
  CloseCaches();
  const std::string before = ReadWholeFile(CacheFilePath());

  for (const int line : {kFiles * 3 / 2, InterruptedLineWriter::kAtClose}) {
    SCOPED_TRACE(line);
    WriteWholeFile(CacheFilePath(), before);
    MetadataCache mine(FolderPart(Media("a.wav")));
    MetadataCache theirs(FolderPart(Media("a.wav")));
    mine.Load();
    theirs.Load();
    mine.Store(name(0), {1, 1, favorite(0)});
    theirs.Store(name(kFiles - 1), {1, 1, favorite(kFiles - 1)});
    ProjectCreateFileWrite = InterruptedLineWriter::Create;
    InterruptedLineWriter::gLine = line;
    InterruptedLineWriter::gMeanwhile = [&theirs] { theirs.Save(); };
    mine.Save();
    ASSERT_FALSE(InterruptedLineWriter::gMeanwhile);
    // Whichever could not finish tries again.
    theirs.Save();
    mine.Save();

    MetadataCache saved(FolderPart(Media("a.wav")));
    saved.Load();
    EXPECT_EQ(saved.EntryCount(), size_t{kFiles});
    for (int i = 0; i < kFiles; ++i) {
      const MetadataCacheEntry* const entry = saved.FindEntry(name(i));
      const bool isFavorite = i == 0 || i == kFiles - 1;
      ASSERT_TRUE(entry) << name(i);
      ASSERT_EQ(Describe(entry->record), Describe(isFavorite ? favorite(i) : read(i))) << name(i);
    }
  }
}

// This process forgets a file that seemed missing here, while the other one marked it.
TEST_F(CacheFaults, WhatGoesHereTakesNothingAwayThatAnotherProcessSavedMeanwhile) {
  for (const char* name : {"forgotten.wav", "moved.wav", "changed.wav"}) {
    MetaCache_StoreFileInfo(Media(name), nullptr, 1, 1);
  }
  SetFlags(Media("moved.wav"), 1);
  SetFlags(Media("changed.wav"), 1);
  MetaCache_Flush(Media(""));
  CloseCaches();

  // Neither change here reaches the disk before the other process saves.
  test::IoFaults::Arm(kFullDisk);
  MetaCache_Open(Media("a.wav"));
  MetaCache_PruneMissingFiles(files_.Path("media"), Texts{"moved.wav", "changed.wav"});
  MetaCache_MoveFileInfo(Media("moved.wav"), Media("renamed.wav"));
  MetaCache_MoveFileInfo(Media("changed.wav"), Media("renamed too.wav"));
  test::IoFaults::Disarm();
  MetadataCache other(FolderPart(Media("a.wav")));
  other.Load();
  other.Store("forgotten.wav", {1, 1, other.FindEntry("moved.wav")->record});
  RefPtr<MediaInfoRecord> changed = other.FindEntry("changed.wav")->record->Clone();
  changed->fileFlags = 2;
  other.Store("changed.wav", {1, 1, changed});
  other.Save();

  MetaCache_Flush(Media(""));
  EXPECT_EQ(SavedInCache(Media("forgotten.wav")), "flags=1");
  EXPECT_EQ(SavedInCache(Media("moved.wav")), "absent");
  EXPECT_EQ(SavedInCache(Media("changed.wav")), "flags=2");
  EXPECT_EQ(SavedInCache(Media("renamed.wav")), "flags=1");
  EXPECT_EQ(SavedInCache(Media("renamed too.wav")), "flags=1");
}

}  // namespace
