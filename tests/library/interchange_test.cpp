// The 32-bit and the 64-bit module share one resource folder, so each must read what the other
// wrote. Both builds run these tests: each writes the same records through the real writers and
// must produce exactly the bytes below, and each reads those bytes back into the same records.
#include "foundation/format.h"
#include "library/file_kind.h"
#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "tests/library/library_fixture.h"

namespace {

// Beyond 4 GiB, and after 2038, so that both halves and the sign of every number matter.
constexpr uint64_t kBigSize = 5'000'000'123;
constexpr int64_t kLateTime = 3'000'000'000;
// Both formats must carry this text whole and unwrapped: 1100 letters without a space stand
// unquoted on one DATA or D line.
const std::string kLongText(1100, 'w');

struct FileFacts {
  const char* name;
  uint64_t size;
  int64_t modifiedTime;
  // Applied to a new record; null for a file without one.
  void (*fill)(MediaInfoRecord&);
};

// Each value ends in its field's index, so two fields that swap places in a file no longer match.
// Every third field counts as edited: 0, 3, 6 and so on up to 18.
void FillEveryField(MediaInfoRecord& record) {
  for (const MetadataField field : kMetadataFields) {
    const bool edited = FieldIndex(field) % 3 == 0;
    record.SetField(field, Format("%s %d", MetadataKey(field), FieldIndex(field)), edited);
  }
  record.fileFlags = 0x101;
  // The colons in this name must survive, so a USER line parts name, value and edit mark by
  // spaces. The mark is the closing 1 here and 0 for Take.
  record.SetUserField("IXML:USER:Mood", "dark", true);
  record.SetUserField("Take", "3", false);
}

// The title holds both kinds of quotes, so the writer falls back to backticks. The comment holds
// characters that could be taken for syntax. The fields are set out of order here, yet the files
// list the comment before the description.
void FillAwkwardTexts(MediaInfoRecord& record) {
  record.SetField(MetadataField::Title, "Über \"Loop\" it's", true);
  record.SetField(MetadataField::Description, kLongText, false);
  record.SetField(MetadataField::Comment, "#not a comment; really", false);
  // Empty but edited is not the same as absent: it must come out as `K:` in a list and as `K ""`
  // in a cache.
  record.SetField(MetadataField::Key, "", true);
  // A negative value shows that flags are written signed, as -3 and not as 4294967293.
  record.fileFlags = -3;
}

// The order matters. A list file keeps it, and the update test takes the last entry, kFiles[2] and
// the last FILE line to be the same file, bare.wav.
const FileFacts kFiles[] = {
    {"Kick 01.wav", kBigSize, kLateTime, FillEveryField},
    {"Über.flac", 0, 1, FillAwkwardTexts},
    {"bare.wav", 4096, 1'700'000'000, nullptr},
};

constexpr char kFolder[] = "C:\\Klänge\\Drums";

std::string PathOf(const FileFacts& file) {
  return std::string(kFolder) + '\\' + file.name;
}

// Builds a new record on each call, so what a test reads back is compared with one that no other
// code has touched.
RefPtr<MediaInfoRecord> RecordOf(const FileFacts& file) {
  if (!file.fill) return nullptr;
  auto record = MakeRef<MediaInfoRecord>();
  file.fill(*record);
  return record;
}

EntryList MakeEntries() {
  EntryList entries;
  for (const FileFacts& file : kFiles) {
    const auto entry = MakeRef<MediaListEntry>(PathOf(file), MediaInfo_GetFileKind(PathOf(file)));
    entry->size = file.size;
    entry->modifiedTime = file.modifiedTime;
    entry->info = RecordOf(file);
    entries.push_back(entry);
  }
  return entries;
}

// The writer ends lines with CR LF.
std::string WithLineEnds(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// The letter's case carries the edit mark: `T:` and `Y:` are edited fields, `a:` and `b:` are not.
// Four fields go on a line, so the 19 fields take five lines.
const std::string kFieldLines[] = {
    "DATA \"T:TITLE 0\" \"a:ARTIST 1\" \"b:ALBUM 2\" \"Y:YEAR 3\"",
    "DATA \"g:GENRE 4\" \"c:COMMENT 5\" \"D:DESC 6\" \"p:BPM 7\"",
    "DATA \"k:KEY 8\" \"U:DB_CUSTOM 9\" \"s:SRATE 10\" \"n:NCHAN 11\"",
    "DATA \"R:PREFPOS 12\" \"l:LENGTH 13\" \"i:BITS 14\" \"V:PEAKVOL 15\"",
    "DATA \"m:TRACKNUMBER 16\" \"o:LOUDNESS 17\" \"J:IMAGE 18\"",
};

// The size is split into its low and high 32 bits: 705032827 + 1 * 4294967296 = 5000000123. Time
// and flags follow, 257 being 0x101. This text is built at start-up from kLongText and
// kFieldLines, which must therefore stay defined above it.
const std::string kListFile = WithLineEnds({
    "PATH \"C:\\Klänge\"",
    "FILE \"C:\\Klänge\\Drums\\Kick 01.wav\" 705032827 1 3000000000 257",
    kFieldLines[0],
    kFieldLines[1],
    kFieldLines[2],
    kFieldLines[3],
    kFieldLines[4],
    "USER IXML:USER:Mood dark 1",
    "USER Take 3 0",
    "FILE C:\\Klänge\\Drums\\Über.flac 0 0 1 -3",
    "DATA `T:Über \"Loop\" it's` \"c:#not a comment; really\" d:" + kLongText,
    "DATA K:",
    "FILE C:\\Klänge\\Drums\\bare.wav 4096 0 1700000000 0",
});

// Unlike a list, a cache names its folder once and its files without a path. They stand in name
// order regardless of case: bare.wav comes before Kick 01.wav, which plain byte order would put
// first.
const std::string kCacheFile = WithLineEnds({
    "C10018 C:\\Klänge\\Drums",
    "F bare.wav 4096 0 1700000000 0",
    "F \"Kick 01.wav\" 705032827 1 3000000000 257",
    "D T \"TITLE 0\" a \"ARTIST 1\" b \"ALBUM 2\" Y \"YEAR 3\"",
    "D g \"GENRE 4\" c \"COMMENT 5\" D \"DESC 6\" p \"BPM 7\"",
    "D k \"KEY 8\" U \"DB_CUSTOM 9\" s \"SRATE 10\" n \"NCHAN 11\"",
    "D R \"PREFPOS 12\" l \"LENGTH 13\" i \"BITS 14\" V \"PEAKVOL 15\"",
    "D m \"TRACKNUMBER 16\" o \"LOUDNESS 17\" J \"IMAGE 18\"",
    "U IXML:USER:Mood dark 1",
    "U Take 3 0",
    "F Über.flac 0 0 1 -3",
    "D T `Über \"Loop\" it's` c \"#not a comment; really\" d " + kLongText,
    "D K \"\"",
});

class Interchange : public LibraryTest {
 protected:
  static void ExpectFacts(const MediaListEntry& entry, const FileFacts& file) {
    EXPECT_EQ(entry.path.Get(), PathOf(file));
    EXPECT_EQ(entry.size, file.size);
    EXPECT_EQ(entry.modifiedTime, file.modifiedTime);
    // Compared by description, because RecordOf returns a different object from the one read.
    EXPECT_EQ(Describe(entry.info), Describe(RecordOf(file)));
  }
};

TEST_F(Interchange, AListFileIsTheSameInBothWidths) {
  const std::string listPath = files_.Path("db.TervoxFileList");
  const std::string root = "C:\\Klänge";
  ASSERT_TRUE(MediaDB_WriteListFile(listPath, MakeEntries(), {&root, 1}));
  EXPECT_EQ(ReadWholeFile(listPath), kListFile);

  const ListContent read = ReadDatabase(listPath);
  EXPECT_EQ(read.rootPaths, Texts{root});
  // Stops the test here on a wrong count, since the loop below indexes both sequences together.
  ASSERT_EQ(read.entries.size(), std::size(kFiles));
  for (size_t i = 0; i < std::size(kFiles); ++i) ExpectFacts(*read.entries[i], kFiles[i]);
}

// The update writes its own FILE and DATA lines, which must be the same in both widths too.
TEST_F(Interchange, AnUpdatedListFileIsTheSameInBothWidths) {
  const std::string listPath = files_.Path("db.TervoxFileList");
  WriteWholeFile(listPath, kListFile);
  // The update is given no list path, so the list has to be known through the shortcuts.
  gExplorer.shortcuts.push_back({"db", listPath});
  const RefPtr<MediaListEntry> bare = MakeEntries().back();
  bare->size = kBigSize;
  bare->modifiedTime = kLateTime;
  // bare.wav starts without a record, so one has to be made before it can be filled.
  FillAwkwardTexts(MediaInfo_EnsureRecord(bare->info));

  // One call carries both kinds of change: the first argument pairs an old path with a new one,
  // the second a path with its changed entry.
  ASSERT_TRUE(MediaDB_UpdateAllListFiles({{PathOf(kFiles[0]), "C:\\Klänge\\Kick 02.wav"}},
                                         {{PathOf(kFiles[2]), bare}}));
  std::string updated = kListFile;
  constexpr std::string_view kOldName = "Drums\\Kick 01";
  // Only the path changes. The quotes around it stay, because the new name has a space too, and so
  // do the size, time and DATA lines.
  updated.replace(updated.find(kOldName), kOldName.size(), "Kick 02");
  // bare.wav is the last file in the list, so everything from the last FILE to the end is its own
  // and can be replaced. It had no DATA lines before.
  updated.replace(
      updated.rfind("FILE"), std::string::npos,
      WithLineEnds({"FILE C:\\Klänge\\Drums\\bare.wav 705032827 1 3000000000 -3",
                    "DATA `T:Über \"Loop\" it's` \"c:#not a comment; really\" d:" + kLongText,
                    "DATA K:"}));
  EXPECT_EQ(ReadWholeFile(listPath), updated);
}

TEST_F(Interchange, ACacheFileIsTheSameInBothWidths) {
  for (const FileFacts& file : kFiles) {
    MetaCache_StoreFileInfo(PathOf(file), RecordOf(file), file.size, file.modifiedTime);
  }
  MetaCache_Flush(kFolder);
  // The name comes from a digest of the folder, which must not depend on the width either.
  const std::string cacheName =
      "home/MetadataCaches/db/62306ee395a9b63d3784d7809da7d1a0bed726.MetadataCache";
  // The first 23 characters are the folder part, `home/MetadataCaches/db/`. Listing the folder
  // also shows that one cache file was made for all three media files.
  EXPECT_EQ(files_.List("home/MetadataCaches/db"), Texts{cacheName.substr(23)});
  EXPECT_EQ(files_.Read(cacheName), kCacheFile);

  // Drops the caches from memory, so that the lookups below have to read the file instead of
  // finding the records just stored.
  CloseCaches();
  for (const FileFacts& file : kFiles) {
    const MetadataCacheEntry* const entry = MetaCache_FindFile(PathOf(file));
    ASSERT_TRUE(entry) << file.name;
    EXPECT_EQ(entry->size, file.size);
    EXPECT_EQ(entry->modifiedTime, file.modifiedTime);
    EXPECT_EQ(Describe(entry->record), Describe(RecordOf(file)));
  }
}

}  // namespace
