// Reading metadata, and the caches that keep it.
#include "library/media_info.h"

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "library/metadata_cache.h"
#include "library/user_columns.h"
#include "tests/library/library_fixture.h"
#include "tests/support/as_found.h"

namespace {

using MediaInfo = LibraryTest;
using Cache = LibraryTest;

// Makes a new record at each call, so no two cache entries share one. It holds no field, only the
// flag, and the tests of a full cache and of pruning expect that alone to be enough to keep it.
RefPtr<MediaInfoRecord> Favorite() {
  auto record = MakeRef<MediaInfoRecord>();
  record->fileFlags = MediaInfoRecord::kFavorite;
  return record;
}

// Both fields are set with false, as values that are no edit of the user's. Pruning keeps them all
// the same, while it drops a title that was set with false.
RefPtr<MediaInfoRecord> Measured() {
  auto record = MakeRef<MediaInfoRecord>();
  record->SetField(MetadataField::PeakVolume, "0.500000", false);
  record->SetField(MetadataField::Loudness, "-14.0", false);
  return record;
}

TEST_F(MediaInfo, TakesTagsAndFormatFromTheSource) {
  gUserColumns = {{"IXML:SCENE", "Scene", 0}};
  // Each pair is what the source answers and what the record then shows. A PREFPOS of 250 is in
  // milliseconds, 61.5 seconds become 1:01.500, and PEAKVOL does not come through. The bit rate
  // 127600 rounds to 128k and is shown in place of the 16 bits, and a rate of 1e99 gives no SRATE.
  // The mask 65539 is 65536 + 2 + 1, of which only the two low bits count as channels.
  const std::pair<const char*, const char*> cases[] = {
      {"TITLE=Kick\nrate=44100.5\nchannels=2\nseconds=61.5\nbits=24\nPREFPOS=250\nPEAKVOL=1\nIXML:"
       "SCENE=7\n",
       "TITLE=Kick SRATE=44100 NCHAN=2 PREFPOS=0:00.250 LENGTH=1:01.500 BITS=24 IXML:SCENE=7"},
      {"bits=16\nbitrate=127600\nID3:APIC=offset:1\nrate=1e99\n", "BITS=128k IMAGE=offset:1"},
      {"kind=MIDIPOOL\nmask=65539\n", "NCHAN=2"},
      {"", "none"},
  };
  for (const auto& [file, expected] : cases) {
    EXPECT_EQ(Describe(MediaInfo_ReadFile(files_.Write("a.wav", file))), expected);
  }
}

TEST_F(MediaInfo, PrefersTheHostsMetadataReaders) {
  // Static, because the reader below captures nothing and still has to find the path.
  static std::string other;
  other = files_.Write("other", "TITLE=From the factory\n");
  gHost.waveMetadataReader = [](const char*) {
    return PCM_Source_CreateForPreview(other.c_str(), 0);
  };
  // The file a.BWF is empty, so its title can come only from the host's reader, which is used
  // although the extension is in capitals. The mp3 shows its own tag while that reader is still
  // set.
  EXPECT_EQ(Describe(MediaInfo_ReadFile(files_.Write("a.BWF"))), "TITLE=From the factory");
  EXPECT_EQ(Describe(MediaInfo_ReadFile(files_.Write("a.mp3", "TITLE=Own\n"))), "TITLE=Own");
}

TEST_F(MediaInfo, TrustsTheCacheOnlyForAnUnchangedFile) {
  // The stored entries have size 10 and time 10000. The size must match exactly, but the time may
  // be off by a second, also around a shift of one or two whole hours: 6399 is 3601 below and
  // 17199 is 7199 above, while 2 and 1800 are refused. The .tvj resolves in spite of its other
  // size and time, and the .txt without any entry, which the .fxp does not.
  const struct {
    const char* name;
    uint64_t size;
    int64_t time;
    bool resolved;
  } cases[] = {
      {"a.wav", 10, 10001, true},  {"A.WAV", 10, 6399, true},   {"a.wav", 10, 17199, true},
      {"a.wav", 11, 10000, false}, {"a.wav", 10, 10002, false}, {"a.wav", 10, 11800, false},
      {"a.tvj", 99, 99, true},     {"a.txt", 0, 0, true},       {"a.fxp", 0, 0, false}};
  MetaCache_StoreFileInfo(files_.Path("a.wav"), nullptr, 10, 10000);
  MetaCache_StoreFileInfo(files_.Path("a.tvj"), nullptr, 10, 10000);
  CloseCaches();
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a call that never sets it fails the case.
    bool resolved = !c.resolved;
    MediaInfo_GetForFile(files_.Path(c.name), InfoLookup::CacheOnly, &resolved, c.size, c.time);
    EXPECT_EQ(resolved, c.resolved) << c.name << ' ' << c.size << ' ' << c.time;
  }
  EXPECT_EQ(gHost.sourcesOpened, 0);
}

TEST_F(MediaInfo, AChangedFileKeepsItsUserData) {
  const std::string path = files_.Write("a.wav", "TITLE=Old\n");
  const RefPtr<MediaInfoRecord> record = LookUp(path);
  // These changes are made in place and not stored, so the lookup after the rewrite finds them
  // only because the cache holds this same record.
  record->fileFlags = 1;
  record->SetField(MetadataField::Artist, "Me", true);
  record->SetUserField("Mood", "dark", true);

  // The new text is two bytes longer, so the change shows in the size even if both writes fall
  // within the same second.
  files_.Write("a.wav", "TITLE=Newer\n");
  EXPECT_EQ(Describe(LookUp(path)), "flags=1 TITLE=Newer ARTIST*=Me Mood*=dark");
  // Read from the file only, the record still gets the cached flag, but neither the user's artist
  // nor the mood.
  EXPECT_EQ(Describe(MediaInfo_GetForFile(path, InfoLookup::FileOnly, nullptr, 0, 0)),
            "flags=1 TITLE=Newer");
}

TEST_F(MediaInfo, AChangedFileThatCannotBeOpenedIsReadOnceItCanBe) {
  const std::string path = files_.Write("a.wav", "TITLE=Old\nARTIST=Band\n");
  // A clone, so that the edits reach the cache only through the store below.
  RefPtr<MediaInfoRecord> record = LookUp(path)->Clone();
  record->fileFlags = 1;
  record->SetField(MetadataField::Comment, "Mine", true);
  // The old and the new text have the same length and may be written within one second. Size 1 and
  // time 1 make sure that the entry does not match the file.
  MetaCache_StoreFileInfo(path, record, 1, 1);

  files_.Write("a.wav", "TITLE=New\nARTIST=Band\n");
  const FileStatus status = YVK_StatUTF8(path.c_str()).value();
  for (const InfoLookup lookup : {InfoLookup::CacheOrFile, InfoLookup::FileOnly}) {
    // Held for one pass only: the lock has to be gone before the lookup after the loop, which must
    // be able to read the file.
    const UniqueHandle lock = HoldFile(path);
    ASSERT_TRUE(lock);
    bool resolved = true;
    EXPECT_FALSE(MediaInfo_GetForFile(path, lookup, &resolved, status.size, status.modifiedTime));
    EXPECT_FALSE(resolved);
  }
  EXPECT_EQ(Describe(LookUp(path)), "flags=1 TITLE=New ARTIST=Band COMMENT*=Mine");
}

TEST_F(Cache, HasOneFileForAllSpellingsOfAFolder) {
  MetaCache_StoreFileInfo("C:\\Media\\a.wav", Favorite(), 1, 1);
  EXPECT_EQ(MetaCache_GetFileFlags("c:/MEDIA/A.wav"), 1);
  MetaCache_Flush("c:/media/");
  // A single name in the list shows that both spellings and the trailing slash lead to one file.
  // The literal also pins how the name is made from the folder: if that changed, caches saved
  // earlier would no longer be found.
  EXPECT_EQ(files_.List("home/MetadataCaches/a0"),
            Texts{"80949f72b32e6e220b5b8d1ca30bdd53bb798a.MetadataCache"});
  // A bare file name has no folder, and so no cache.
  EXPECT_FALSE(MetaCache_Open("a.wav"));
}

TEST_F(Cache, AFailedSaveKeepsTheOldFileAndIsTriedAgain) {
  const std::string path = "C:\\a.wav";
  MetaCache_SetFileFlags(path, 1, 1, 1);
  MetaCache_Flush("C:\\");
  const std::string cacheFile = *MetaCache_GetFilePath(*MetaCache_Open(path), false);
  {
    // A program that reads the file, and lets nobody put another in its place meanwhile.
    const UniqueHandle reading(NullIfInvalid(YVK_CreateFileUTF8(
        cacheFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0)));
    ASSERT_TRUE(reading);
    MetaCache_SetFileFlags(path, 1, 1, 2);
    MetaCache_SaveAll();
    EXPECT_EQ(SavedInCache(path), "flags=1");
  }
  // Nothing was changed since the failed save, so this one writes only if the failure left the
  // cache marked as unsaved.
  MetaCache_SaveAll();
  EXPECT_EQ(SavedInCache(path), "flags=2");
}

// Its file's path is then too long for the system's ANSI calls.
TEST_F(Cache, IsSavedUnderAResourceFolderWithALongPath) {
  static std::string home;
  // Each part stays below the 255 characters that a name may have, while the two and their
  // separator make 251, which the path in front and the cache's own name take past 260.
  home = files_.MakeFolder(std::string(150, 'h') + "\\" + std::string(100, 'h'));
  GetResourcePath = [] { return home.c_str(); };
  MetaCache_SetFileFlags("C:\\a.wav", 1, 1, MediaInfoRecord::kFavorite);
  MetaCache_Flush("C:\\");
  EXPECT_EQ(SavedInCache("C:\\a.wav"), "flags=1");
}

// Such caches are never written, so nothing waits for a save, and memory stays bounded.
TEST_F(Cache, WithoutTheHostsFilesNoMoreStayOpenThanAreKept) {
  GetResourcePath = nullptr;
  const auto folder = [](size_t i) { return Format("C:\\%zu", i); };
  // Runs once more than the limit. If that were 4, folders 0 to 4 would be opened: the last still
  // knows its flag, while the first was closed without a file to come back from and reads as 0.
  for (size_t i = 0; i <= kMaxOpenCaches; ++i) {
    MetaCache_SetFileFlags(folder(i) + "\\a.wav", 1, 1, 1);
    MetaCache_Flush(folder(i));
  }
  EXPECT_EQ(MetaCache_GetFileFlags(folder(kMaxOpenCaches) + "\\a.wav"), 1);
  EXPECT_EQ(MetaCache_GetFileFlags(folder(0) + "\\a.wav"), 0);
}

// Measurements too: the analysis that made them may have taken hours.
TEST_F(Cache, AFullCacheNeverGivesUpUserData) {
  const auto name = [](int i) { return Format("C:\\%d.wav", i); };
  const auto record = [](int i) { return i % 2 == 0 ? Favorite() : Measured(); };
  // Fills the cache with 10001 entries, of which the first five hold no record. The next five
  // stores push out just those, so the count stays at 10001.
  for (int i = 0; i < 10001; ++i)
    MetaCache_StoreFileInfo(name(i), i < 5 ? nullptr : record(i), 1, 1);
  for (int i = 10001; i < 10006; ++i) MetaCache_StoreFileInfo(name(i), record(i), 1, 1);
  EXPECT_EQ(MetaCache_Open(name(0))->EntryCount(), 10001u);
  // Now no entry is left that may go. The cache must grow past its limit, to the 10002 records
  // from 5 to 10006, each of which the loop below finds again.
  MetaCache_StoreFileInfo(name(10006), record(10006), 1, 1);
  for (int i = 5; i <= 10006; ++i) {
    ASSERT_EQ(Describe(MetaCache_GetRecord(name(i))), Describe(record(i))) << i;
  }
}

// A cache file damaged, or cut short by an editor: a save for another file keeps what the user gave
// a file whose line was cut short after its name, and a look at such a file, which no longer
// matches, keeps it. The lines that go to no file are left out, so that any other reader reads the
// saved cache whole.
TEST_F(Cache, ASaveKeepsTheUserValuesOfAFileLineCutShort) {
  const std::string cut = files_.Write("media/cut.wav", "TITLE=Read\n");
  const std::string cacheFile = *MetaCache_GetFilePath(MetadataCache(FolderPart(cut)), true);
  WriteWholeFile(cacheFile,
                 "C10018 x\nF \"lost name\nU Mood lost 1\nF cut.wav 1\nD C Mine\nU Mood dark 1\n");
  const auto readByTheRules = [&] {
    return test::Described(test::ReadCacheByTheRules(ReadWholeFile(cacheFile)));
  };

  // A flag for another file gives the cache something to save, which rewrites the damaged lines as
  // well.
  MetaCache_SetFileFlags(files_.Path("media/other.wav"), 1, 1, MediaInfoRecord::kFavorite);
  MetaCache_Flush(FolderPart(cut));
  // The cut line leaves size and time at 0, though a number still follows its name. The mood
  // "lost" stood under a name with an open quote and is gone, not handed to the next file.
  EXPECT_EQ(readByTheRules(),
            (Texts{"cut.wav 0 0: C=Mine user:Mood*=dark", "other.wav 1 1: flags=1"}));

  // Size 0 does not match the real file, so the file is read and the user's values are laid over
  // what it says.
  EXPECT_EQ(Describe(LookUp(cut)), "TITLE=Read COMMENT*=Mine Mood*=dark");
  MetaCache_Flush(FolderPart(cut));
  EXPECT_EQ(SavedInCache(cut), "TITLE=Read COMMENT*=Mine Mood*=dark");
  // The case of the key tells the two origins apart: t is the title read from the file, C the
  // comment the user gave.
  EXPECT_TRUE(readByTheRules().front().ends_with(": t=Read C=Mine user:Mood*=dark"))
      << ReadWholeFile(cacheFile);
}

// As some editors save it: with a byte-order mark before the first line. The cache reads whole,
// and a save writes it again without the mark.
TEST_F(Cache, AFileSavedWithAByteOrderMarkReadsWhole) {
  const std::string path = files_.Write("media/a.wav", "TITLE=Read\n");
  const std::string cacheFile = *MetaCache_GetFilePath(MetadataCache(FolderPart(path)), true);
  // The literal is split after the mark because C is a hex digit: joined, it would be read as part
  // of the last escape.
  WriteWholeFile(cacheFile,
                 "\xEF\xBB\xBF"
                 "C10018 x\nF a.wav 1 0 1 1\nD T Mine\nU Mood dark 1\n");
  EXPECT_EQ(MetaCache_GetFileFlags(path), MediaInfoRecord::kFavorite);

  MetaCache_SetFileFlags(files_.Path("media/other.wav"), 1, 1, MediaInfoRecord::kFavorite);
  MetaCache_Flush(FolderPart(path));
  EXPECT_EQ(test::Described(test::ReadCacheByTheRules(ReadWholeFile(cacheFile))),
            (Texts{"a.wav 1 1: flags=1 T=Mine user:Mood*=dark", "other.wav 1 1: flags=1"}));
}

// A program that saves by moving the old file aside leaves it absent for a moment.
TEST_F(Cache, PruningForgetsOnlyWhatReadingTheFileBringsBack) {
  RefPtr<MediaInfoRecord> edited;
  MediaInfo_EnsureRecord(edited).SetField(MetadataField::Title, "Mine", true);
  RefPtr<MediaInfoRecord> flagged;
  MediaInfo_EnsureRecord(flagged).SetUserField("Mood", "dark", true);
  // Both values are set with false, as if they came from the file, so reading it again would bring
  // them back and the entry may go.
  RefPtr<MediaInfoRecord> read;
  MediaInfo_EnsureRecord(read).SetField(MetadataField::Title, "Read", false);
  MediaInfo_EnsureRecord(read).SetUserField("Mood", "read", false);
  const struct {
    const char* path;
    RefPtr<MediaInfoRecord> record;
    bool kept;
  } files[] = {{"C:\\listed.wav", nullptr, true},      {"C:\\favourite.wav", Favorite(), true},
               {"C:\\edited.wav", edited, true},       {"C:\\flagged.wav", flagged, true},
               {"C:\\measured.wav", Measured(), true}, {"C:\\read.wav", read, false},
               {"C:\\unknown.wav", nullptr, false}};
  for (const auto& file : files) MetaCache_StoreFileInfo(file.path, file.record, 1, 1);
  // The list names the file in other capitals and must still match. It is all that keeps
  // listed.wav, whose record is as empty as that of unknown.wav, which goes.
  MetaCache_PruneMissingFiles("C:\\", Texts{"LISTED.wav"});
  for (const auto& file : files) {
    EXPECT_EQ(SavedInCache(file.path), file.kept ? Describe(file.record) : "absent") << file.path;
  }
}

}  // namespace
