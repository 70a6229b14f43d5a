// List files on disk, and the changes that reach them from the view.
#include <algorithm>
#include <functional>

#include "foundation/utf8_files.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "library/metadata_write.h"
#include "library/metadata_write_job.h"
#include "library/scan_job.h"
#include "library/scan_mode.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"
#include "tests/support/as_found.h"
#include "tests/support/list_lines.h"
#include "tests/support/text_lines.h"

namespace {

class Databases : public LibraryTest {
 protected:
  static void Show(const std::string& listPath) {
    gExplorer.view.path = FilePart(listPath);
    gExplorer.view.entries = ReadDatabase(listPath).entries;
  }

  static void SetFlags(MediaListEntry& entry, int flags) {
    MediaDB_ToggleFavorites(gExplorer.view, {RefPtr(&entry)}, flags);
  }

  struct TwoLists {
    std::string first;
    std::string second;
  };
  // Two databases list the file, titled Kick; the first one's view makes it a favourite, and then
  // the second one is shown.
  TwoLists ShowSecondAfterFavouringInFirst(const std::string& path) {
    TwoLists lists = {AddDatabase("first", test::FileLine(path) + "DATA t:Kick\n"),
                      AddDatabase("second", test::FileLine(path) + "DATA t:Kick\n")};
    Show(lists.first);
    SetFlags(*gExplorer.view.entries[0], 1);
    Show(lists.second);
    return lists;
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
  const std::string holding = AddDatabase("holding", test::FileLine(path) + "DATA t:Kick\n");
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
  const std::string shown = AddDatabase("shown", test::FileLine(path) + "DATA t:Kick\n");
  const std::string other = AddDatabase("other", test::FileLine(path));
  Show(shown);

  SetFlags(*gExplorer.view.entries[0], 1);
  EXPECT_EQ(Describe(ReadDatabase(shown).entries), Texts{"a.wav: flags=1 TITLE=Kick"});
  EXPECT_EQ(Describe(ReadDatabase(other).entries), Texts{"a.wav: none"});
  EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Kick");
}

TEST_F(Databases, ChangesOutliveAReloadOfTheView) {
  const std::string path = files_.Path("a.wav");
  const std::string list = AddDatabase("db", test::FileLine(path));
  Show(list);
  const ChangedEntries changed = {{path, gExplorer.view.entries[0]}};
  MediaInfo_EnsureRecord(changed.at(path)->info).SetField(MetadataField::Title, "New", true);

  Show(list);
  MediaDB_CacheAndSaveChanges(gExplorer.view, changed);
  EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{"a.wav: TITLE*=New"});
  EXPECT_EQ(SavedInCache(path), "TITLE*=New");
}

TEST_F(Databases, TheWatchFindsADatabaseShownByItsBareName) {
  Show(AddDatabase("db", ""));
  EXPECT_TRUE(MediaDB_RememberListFileStamp(gExplorer.view));
  EXPECT_FALSE(MediaDB_RememberListFileStamp(gExplorer.view));
}

TEST_F(Databases, ADropAddsNewFilesAndWalksNewFolders) {
  const std::string known = files_.Write("known.wav");
  const std::string list = AddDatabase("db", test::FileLine(known) + "DATA T:Edited\n");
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

// The DATA and USER lines of a damaged file line belong to no file, and go at a rewrite: any other
// reader would give them to the file before it. Past a line that ends the reading, all stay.
TEST_F(Databases, ADamagedLineCostsOnlyThatLineInEveryRewrite) {
  // Each stands between the lines of a.wav and those of c.wav.
  const struct {
    const char* lines;
    const char* kept;  // By a rewrite.
    bool endsReading;
  } damages[] = {
      // A flipped byte in a keyword.
      {"FILM \"b.wav\" 1 0 1 0\nDATA T:B\nUSER k b 1\n", "FILM \"b.wav\" 1 0 1 0\n", false},
      // An open quote.
      {"FILE \"b.wav 1 0 1 0\nDATA T:B\n", "FILE \"b.wav 1 0 1 0\n", false},
      {"PATH \"P\"\nDATA T:stray\n", "PATH \"P\"\nDATA T:stray\n", true},  // a stray line
      {">\n", ">\n", true},                                                // a stray end of a block
      // A mark before a keyword.
      {"\xEF\xBB\xBF"
       "FILE \"b.wav\" 1 0 1 0\nDATA T:B\n",
       "\xEF\xBB\xBF"
       "FILE \"b.wav\" 1 0 1 0\n",
       false},
      {"FILE\nDATA T:B\nUSER k\n", "FILE\nUSER k\n", false},  // lines cut short
  };
  const std::string root = files_.MakeFolder("m");
  const std::string a = files_.Write("m/a.wav");
  const std::string c = files_.Write("m/c.wav");
  const std::string added = files_.Write("new.wav");
  const struct {
    const char* name;
    std::function<void(const std::string& list)> rewrite;
    const char* shown;  // What reading finds afterwards, beside what it found before.
  } rewrites[] = {
      {"favorite",
       [](const std::string& list) {
         Show(list);
         SetFlags(*gExplorer.view.entries[0], 1);
       },
       "a.wav: flags=1 TITLE*=A"},
      {"edit",
       [](const std::string& list) {
         Show(list);
         const RefPtr<MediaListEntry> entry = gExplorer.view.entries[0];
         MediaInfoRecord& record = MediaInfo_EnsureRecord(entry->info);
         record.SetField(MetadataField::Artist, "Me", true);
         record.SetUserField("Mood", "dark", true);
         MediaDB_CacheAndSaveChanges(gExplorer.view, {{entry->path.Get(), entry}});
       },
       "a.wav: TITLE*=A ARTIST*=Me Mood*=dark"},
      {"removal",
       [&](const std::string& list) {
         MediaDB_EditListFile(list, {.editFile = [&](const MediaListEntry& entry) {
                                return entry.path == a ? EntryFate::Remove : EntryFate::Keep;
                              }});
       },
       nullptr},
      {"folder removal",
       [](const std::string& list) {
         MediaDB_EditListFile(list,
                              {.dropsRoot = [](std::string_view root) { return root == "Q"; }});
       },
       nullptr},
      {"rescan and removal of missing files",
       [&](const std::string& list) {
         files_.Write("m/a.wav", "TITLE=Changed\n");
         ASSERT_TRUE(ScanJob::StartOnListFile(
             list, ScanModes(ScanMode::RescanChanged) | ScanMode::RemoveMissing));
         RunScanToEnd();
       },
       nullptr},
      {"scan",
       [&](const std::string& list) {
         files_.Write("m/found.wav");
         ASSERT_TRUE(ScanJob::StartOnListFile(list, {}));
         RunScanToEnd();
       },
       "found.wav: none"},
      {"drop",
       [&](const std::string& list) {
         MediaDB_AddDroppedFiles(list, Drop({added}));
         RunScanToEnd();
       },
       "new.wav: none"},
  };
  for (const auto& rewrite : rewrites) {
    for (const auto& damage : damages) {
      const std::string cLines = test::FileLine(c) + "DATA T:C\nUSER k c 1\n";
      const std::string others = test::PathLine(root) + test::PathLine("Q") + damage.lines + cLines;
      const std::string list = AddDatabase("db", test::FileLine(a) + "DATA T:A\n" + others);
      const Texts before = Describe(ReadDatabase(list).entries);

      rewrite.rewrite(list);
      const std::string context = std::string(rewrite.name) + " after " + damage.lines;
      const std::string saved = ReadWholeFile(list);
      const Texts lines = test::LinesOf(saved);
      const std::string unread = damage.kept + (damage.endsReading ? cLines : "");
      EXPECT_TRUE(test::KeepsInOrder(lines, test::LinesOf(unread))) << context << saved;
      // What a change in the view writes leaves every other line as it was.
      if (rewrite.name == std::string("favorite") || rewrite.name == std::string("edit")) {
        const std::string kept = test::PathLine(root) + test::PathLine("Q") + damage.kept + cLines;
        EXPECT_TRUE(test::KeepsInOrder(lines, test::LinesOf(kept))) << context << saved;
      }
      EXPECT_EQ(test::Described(test::ReadListByTheRules(saved)),
                test::DescribedAsFound(ReadDatabase(list)))
          << context << saved;
      // Whether ahead of the damage or after it.
      EXPECT_EQ(
          std::ranges::count_if(
              lines, [&](const std::string& line) { return line.find(c) != std::string::npos; }),
          1)
          << context << "\n"
          << ReadWholeFile(list);
      const Texts after = Describe(ReadDatabase(list).entries);
      if (rewrite.shown) {
        EXPECT_NE(std::ranges::find(after, rewrite.shown), after.end())
            << context << testing::PrintToString(after);
      }
      for (const std::string& entry : before) {
        if (!entry.starts_with("a.wav")) {
          EXPECT_NE(std::ranges::find(after, entry), after.end()) << context << entry;
        }
      }
      ScanJob::End();
    }
  }
}

// As some editors save it: with a byte-order mark before the first line. The first file shows with
// its favourite and edits, a drop of it adds it no second time, and a rewrite leaves out the mark.
TEST_F(Databases, AListSavedWithAByteOrderMarkReadsWhole) {
  const std::string a = files_.Write("m/a.wav");
  const std::string b = files_.Write("m/b.wav");
  const std::string fileLines = test::FileLine(a, test::kFavoriteFlags) + "DATA T:Mine\n";
  for (const std::string& lines : {fileLines, test::PathLine(files_.Path("m")) + fileLines}) {
    const std::string list = AddDatabase("db", "\xEF\xBB\xBF" + lines);
    EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{"a.wav: flags=1 TITLE*=Mine"}) << lines;

    MediaDB_AddDroppedFiles(list, Drop({a, b}));
    RunScanToEnd();
    EXPECT_EQ(Describe(ReadDatabase(list).entries),
              (Texts{"a.wav: flags=1 TITLE*=Mine", "b.wav: none"}))
        << lines;
    const std::string saved = ReadWholeFile(list);
    EXPECT_EQ(test::Described(test::ReadListByTheRules(saved)),
              test::DescribedAsFound(ReadDatabase(list)))
        << saved;
  }
}

// A mark inside a list, as where two lists were joined, makes its line one of no file for every
// reader. A change that takes out the lines before it, or a scan that writes its files after it,
// must not make it the first line, where the mark would be passed over and the line read as a file.
TEST_F(Databases, ALineWithAMarkInsideTheListStaysOneOfNoFileAtTheFront) {
  const std::string a = files_.Write("m/a.wav");
  const std::string c = files_.Write("m/c.wav");
  const struct {
    const char* name;
    std::function<void(const std::string& list)> change;
  } changes[] = {
      {"removal",
       [&](const std::string& list) {
         MediaDB_EditListFile(list, {.editFile = [&](const MediaListEntry& entry) {
                                return entry.path == a ? EntryFate::Remove : EntryFate::Keep;
                              }});
       }},
      {"scan",
       [](const std::string& list) {
         ASSERT_TRUE(ScanJob::StartOnListFile(list, {}));
         RunScanToEnd();
       }},
  };
  for (const auto& change : changes) {
    const std::string list = AddDatabase("db", test::FileLine(a) + "\xEF\xBB\xBF" +
                                                   test::FileLine(files_.Path("m/b.wav")) +
                                                   test::FileLine(c) + "DATA T:Mine\n");
    change.change(list);
    const std::string saved = ReadWholeFile(list);
    EXPECT_FALSE(saved.starts_with("\xEF\xBB\xBF")) << change.name << "\n" << saved;
    const Texts shown = Describe(ReadDatabase(list).entries);
    EXPECT_EQ(std::ranges::count(shown, "b.wav: none"), 0) << change.name << "\n" << saved;
    EXPECT_EQ(std::ranges::count(shown, "c.wav: TITLE*=Mine"), 1) << change.name << "\n" << saved;
    EXPECT_EQ(test::Described(test::ReadListByTheRules(saved)),
              test::DescribedAsFound(ReadDatabase(list)))
        << change.name << "\n"
        << saved;
  }
}

// Past the point where reading ends at damage, the list keeps files unshown with the user's edits,
// as they come back once the damage is mended. They are the list's, not new files.
TEST_F(Databases, AFileKeptPastTheDamageIsNeitherScannedNorDroppedInAgain) {
  const std::string root = files_.MakeFolder("m");
  const std::string kept = files_.Write("m/kept.wav", "TITLE=Tagged\n");
  files_.Write("m/found.wav");
  const std::string known = files_.Write("m/known.wav");
  const std::string head = test::PathLine(root) + test::FileLine(known) + test::PathLine("P");
  const std::string keptLines = test::FileLine(kept) + "DATA T:Mine\nUSER k v 1\n";
  const std::string list = AddDatabase("db", head + "DATA T:stray\n" + keptLines);

  MediaDB_AddDroppedFiles(list, Drop({AsciiUpper(kept)}));
  EXPECT_FALSE(gScanDialog) << ReadWholeFile(list);
  ASSERT_TRUE(ScanJob::StartOnListFile(list, ScanMode::CompleteNew));
  RunScanToEnd();
  const std::string scanned = ReadWholeFile(list);
  EXPECT_EQ(Describe(ReadDatabase(list).entries), (Texts{"found.wav: none", "known.wav: none"}));

  // As the user mends it.
  std::string mended = scanned;
  const size_t strayLine = mended.find("DATA T:stray");
  mended.erase(strayLine, mended.find('\n', strayLine) + 1 - strayLine);
  WriteWholeFile(list, mended);
  EXPECT_EQ(Describe(ReadDatabase(list).entries),
            (Texts{"found.wav: none", "known.wav: none", "kept.wav: TITLE*=Mine k*=v"}))
      << scanned;
}

// The menu of a database's folders and the way up from it read the folders alone, which stops at
// the first file. So no file goes ahead of a folder's line: where the damage leaves no place behind
// the folders, a scan adds nothing and a drop, of a folder too, is ignored.
TEST_F(Databases, NoFileGoesAheadOfTheFoldersOfADamagedList) {
  const std::string root = files_.MakeFolder("m");
  files_.Write("m/found.wav");
  files_.Write("folder/inner.wav");
  const struct {
    const char* name;
    std::function<void(const std::string& list)> add;
  } additions[] = {
      {"scan", [](const std::string& list) { ScanJob::StartOnListFile(list, {}); }},
      {"drop of a file",
       [&](const std::string& list) {
         MediaDB_AddDroppedFiles(list, Drop({files_.Write("dropped.wav")}));
       }},
      {"drop of a folder",
       [&](const std::string& list) {
         MediaDB_AddDroppedFiles(list, Drop({files_.Path("folder")}));
       }},
  };
  for (const char* damage : {"", "DATA t:stray\n", "USER k v 1\n", "<open\n"}) {
    for (const auto& addition : additions) {
      const std::string lines = test::PathLine(root) + damage;
      const std::string list = AddDatabase("db", lines);
      addition.add(list);
      RunScanToEnd();
      const std::string context = std::string(addition.name) + " onto " + lines;
      std::vector<std::string> roots;
      ASSERT_TRUE(MediaDB_ReadListFile(list, nullptr, &roots));
      EXPECT_TRUE(!roots.empty() && roots.front() == root) << context << ReadWholeFile(list);
      if (*damage) {
        EXPECT_EQ(ReadWholeFile(list), lines) << context;
      } else {
        EXPECT_EQ(ReadDatabase(list).entries.size(), 1u) << context << ReadWholeFile(list);
      }
    }
  }
}

TEST_F(Databases, AStoreInOneDatabasesViewChangesOnlyWhatItsActionChanged) {
  const std::string path = files_.Write("a.wav", "TITLE=Kick\n");
  const auto [first, second] = ShowSecondAfterFavouringInFirst(path);
  const RefPtr<MediaListEntry> entry = gExplorer.view.entries[0];
  MediaInfo_EnsureRecord(entry->info).SetField(MetadataField::Artist, "Me", true);
  MediaDB_CacheAndSaveChanges(gExplorer.view, {{path, entry}});
  EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Kick ARTIST*=Me");
  EXPECT_EQ(Describe(ReadDatabase(first).entries), Texts{"a.wav: flags=1 TITLE=Kick"});
  EXPECT_EQ(Describe(ReadDatabase(second).entries), Texts{"a.wav: TITLE=Kick ARTIST*=Me"});
}

TEST_F(Databases, ADropIsInTheListBeforeItsJobRuns) {
  const std::string list = AddDatabase("db", "PATH \"root\"\n");
  files_.Write("folder/inner.wav");
  MediaDB_AddDroppedFiles(list, Drop({files_.Write("new.wav"), files_.Path("folder")}));
  ASSERT_TRUE(gScanDialog);
  const ListContent content = ReadDatabase(list);
  EXPECT_EQ(Describe(content.entries), Texts{"new.wav: none"});
  EXPECT_EQ(content.rootPaths, (Texts{"root", files_.Path("folder")}));
}

// Writing tags into a file shown by one database keeps what another database's view set on it.
TEST_F(Databases, RewritingAFileInOneViewKeepsWhatAnotherViewSet) {
  const struct {
    const char* name;
    std::function<void(MediaListEntry& entry, const std::string& path)> rewrite;
  } rewrites[] = {
      {"image",
       [](MediaListEntry& entry, const std::string& path) {
         std::string errors;
         EXPECT_TRUE(MetaWrite_RewriteFile(entry, path, {{"TITLE", "New"}}, errors)) << errors;
       }},
      {"write-back",
       [](MediaListEntry& entry, const std::string&) {
         MediaInfo_EnsureRecord(entry.info).SetField(MetadataField::Title, "New", true);
         MetaWriteJob job("", {RefPtr(&entry)});
         MetaWrite_RunJob(job, nullptr);
         EXPECT_EQ(job.errors, "");
         MediaDB_SaveCachedChanges(gExplorer.view, job.changed);
       }},
  };
  for (const auto& rewrite : rewrites) {
    const std::string path = files_.Write("a.mp3", "TITLE=Kick\n");
    const std::string first = ShowSecondAfterFavouringInFirst(path).first;
    rewrite.rewrite(*gExplorer.view.entries[0], path);
    EXPECT_EQ(Describe(MetaCache_GetRecord(path)), "flags=1 TITLE=New") << rewrite.name;
    EXPECT_EQ(Describe(ReadDatabase(first).entries), Texts{"a.mp3: flags=1 TITLE=Kick"})
        << rewrite.name;
  }
}

TEST_F(Databases, AStoreAfterAReloadOfTheViewChangesOnlyWhatItsActionChanged) {
  const std::string path = files_.Write("a.wav", "TITLE=Kick\n");
  const auto [first, second] = ShowSecondAfterFavouringInFirst(path);
  const RefPtr<MediaListEntry> entry = gExplorer.view.entries[0];
  MediaInfo_EnsureRecord(entry->info).SetField(MetadataField::Artist, "Me", true);
  Show(second);
  MediaDB_CacheAndSaveChanges(gExplorer.view, {{path, entry}});
  EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Kick ARTIST*=Me");
  // The other database may take the edit too, but keeps its favourite.
  const Texts inFirst = Describe(ReadDatabase(first).entries);
  ASSERT_EQ(inFirst.size(), 1u);
  EXPECT_TRUE(inFirst[0].starts_with("a.wav: flags=1 TITLE=Kick")) << inFirst[0];
  EXPECT_EQ(Describe(ReadDatabase(second).entries), Texts{"a.wav: TITLE=Kick ARTIST*=Me"});
}

}  // namespace
