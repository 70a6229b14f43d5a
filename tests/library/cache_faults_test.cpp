// The metadata caches when their files let them down: a read cut short, a full disk, and a file
// that another host process on the same resource folder saved meanwhile.
#include "foundation/format.h"
#include "host_api/host_functions.h"
#include "library/metadata_cache.h"
#include "tests/library/library_fixture.h"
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

  std::string Media(std::string_view name) const { return files_.Path(JoinPath("media", name)); }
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

// More caches than are kept open wait for room, each with its favourite.
TEST_F(CacheFaults, AFavoriteThatMetAFullDiskIsSavedOnceThereIsRoom) {
  const auto path = [this](int folder) { return files_.Path(Format("folder%02d\\a.wav", folder)); };
  constexpr int kFolders = 21;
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

}  // namespace
