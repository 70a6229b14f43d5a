// List files on disk, and the changes that reach them from the view.
#include "foundation/utf8_files.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/scan_job.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"

namespace {

class Databases : public LibraryTest {
 protected:
  static std::string FileLine(const std::string& path) { return "FILE \"" + path + "\" 1 0 1 0\n"; }

  static void Show(const std::string& listPath) {
    gExplorer.view.path = FilePart(listPath);
    gExplorer.view.entries = ReadDatabase(listPath).entries;
  }

  static void SetFlags(MediaListEntry& entry, int flags) {
    MediaDB_ToggleFavorites(gExplorer.view, {RefPtr(&entry)}, flags);
  }
};

// Fails after its first line, as on a share that drops out.
class FailingReader final : public LineReader {
 public:
  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  LineStatus ReadLine(char*, int) override { return LineStatus::Error; }
  LineStatus ReadWholeLine(char** text, size_t* length) override {
    *text = line_.data();
    *length = line_.size();
    return ++reads_ > 1 ? LineStatus::Error : LineStatus::Ok;
  }
  bool HasFailed() override { return reads_ > 1; }

 private:
  std::string line_ = "FILE a 1 0 1 0";
  int reads_ = 0;
};

TEST_F(Databases, ANewOneTakesTheFirstFreeNumberAndIsFoundByTitle) {
  AddDatabase("00", "");
  AddDatabase("02", "");
  gExplorer.shortcuts.push_back({"Drums", "C:\\Drums"});
  MediaDB_CreateDatabase("Drums");
  EXPECT_EQ(files_.Read("home/MediaDB/01.TervoxFileList"), "");
  EXPECT_FALSE(gScanDialog);

  gExplorer.pathBox = "DRUMS";
  EXPECT_EQ(MediaDB_PathComboToListFile(), "01.TervoxFileList");
  EXPECT_EQ(MediaDB_StripFolderPrefix(files_.Path("home/mediadb/01.x")), "01.x");
  EXPECT_FALSE(MediaDB_ResolveListPath("C:\\a.TervoxFileList\\a.wav"));
}

TEST(DatabaseTitle, IsTheFolderNameOrTheWholeRoot) {
  const struct {
    const char* folder;
    const char* title;
  } cases[] = {
      {"C:\\Samples\\Kicks", "DB: Kicks"},
      {"D:/Loops", "DB: Loops"},
      {"C:\\", "DB: C:\\"},
      {"\\\\server\\share\\", "DB: \\\\server\\share\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaDB_TitleFor(c.folder), c.title) << c.folder;
}

TEST_F(Databases, AFailedReadOrWriteLeavesTheListFileWhole) {
  const std::string lines = "FILE a 1 0 1 0\nFILE b 1 0 1 0\n";
  const std::string list = AddDatabase("db", lines);

  ProjectCreateFileWrite = [](const char* path) {
    LineWriter* const writer = host::CreateLineWriter(path);
    writer->WriteLine("%?");  // Spoils the file, as a full disk would.
    return writer;
  };
  EXPECT_FALSE(MediaDB_WriteListFile(list, {}, {}));
  EXPECT_FALSE(MediaDB_UpdateAllListFiles({{"a", "c"}}, {}));

  ProjectCreateFileWrite = host::CreateLineWriter;
  ProjectCreateFileRead = [](const char*) -> LineReader* { return new FailingReader; };
  EntryList entries;
  EXPECT_FALSE(MediaDB_ReadListFile(list, &entries, nullptr));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(MediaDB_UpdateAllListFiles({{"a", "c"}}, {}));

  EXPECT_EQ(ReadWholeFile(list), lines);
  EXPECT_EQ(files_.List("home/MediaDB"), Texts{"db.TervoxFileList"});
}

TEST_F(Databases, AFavoriteSetOnAnUnreadFileKeepsItsTagsEverywhere) {
  const std::string path = files_.Write("a.wav", "TITLE=Kick\n");
  const std::string holding = AddDatabase("holding", FileLine(path) + "DATA t:Kick\n");
  const std::string other = AddDatabase("other", "FILE  b.wav\n");

  SetFlags(ListFile(path), 1);
  EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Kick");
  EXPECT_EQ(Describe(ReadDatabase(holding).entries), Texts{"a.wav: flags=1 TITLE=Kick"});
  EXPECT_EQ(ReadWholeFile(other), "FILE  b.wav\n");

  SetFlags(*gExplorer.view.entries[0], 0);
  EXPECT_EQ(SavedInCache(path), "TITLE=Kick");
}

TEST_F(Databases, AChangeInADatabaseViewRewritesThatOneOnly) {
  const std::string path = files_.Path("a.wav");
  const std::string shown = AddDatabase("shown", FileLine(path) + "DATA t:Kick\n");
  const std::string other = AddDatabase("other", FileLine(path));
  Show(shown);

  SetFlags(*gExplorer.view.entries[0], 1);
  EXPECT_EQ(Describe(ReadDatabase(shown).entries), Texts{"a.wav: flags=1 TITLE=Kick"});
  EXPECT_EQ(Describe(ReadDatabase(other).entries), Texts{"a.wav: none"});
  EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Kick");
}

TEST_F(Databases, ChangesOutliveAReloadOfTheView) {
  const std::string path = files_.Path("a.wav");
  const std::string list = AddDatabase("db", FileLine(path));
  Show(list);
  const ChangedEntries changed = {{path, gExplorer.view.entries[0]}};
  MediaInfo_EnsureRecord(changed.at(path)->info).SetField(MetadataField::Title, "New", true);

  Show(list);
  MediaDB_StoreChangedEntries(gExplorer.view, changed);
  EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{"a.wav: TITLE*=New"});
  EXPECT_EQ(SavedInCache(path), "TITLE*=New");
}

TEST_F(Databases, TheWatchFindsADatabaseShownByItsBareName) {
  Show(AddDatabase("db", ""));
  EXPECT_TRUE(MediaDB_RememberListFileStat(gExplorer.view));
  EXPECT_FALSE(MediaDB_RememberListFileStat(gExplorer.view));
}

TEST_F(Databases, ADropAddsNewFilesAndWalksNewFolders) {
  const std::string known = files_.Write("known.wav");
  const std::string list = AddDatabase("db", FileLine(known) + "DATA T:Edited\n");
  MediaDB_AddDroppedFiles(list, Drop({AsciiUpper(known), files_.Write("note.txt")}));
  EXPECT_FALSE(gScanDialog);

  files_.Write("folder.wav/inner.wav", "TITLE=Inner\n");
  MediaDB_AddDroppedFiles(
      list, Drop({files_.Write("new.wav", "TITLE=New\n"), files_.Path("folder.wav")}));
  RunScanToEnd();
  const ListContent content = ReadDatabase(list);
  EXPECT_EQ(Describe(content.entries),
            (Texts{"inner.wav: TITLE=Inner", "known.wav: TITLE*=Edited", "new.wav: TITLE=New"}));
  EXPECT_EQ(content.rootPaths, Texts{files_.Path("folder.wav")});
  EXPECT_EQ(gHost.sourcesOpened, 2);
}

}  // namespace
