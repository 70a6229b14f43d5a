// A database's list and the other copies of its files' records: what the user took away in one
// copy stays away, and what another program changed in the list stays, whichever copy is written.
#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"

namespace {

void WhileHeld(const std::string& path, const std::function<void()>& act) {
  const UniqueHandle held = HoldFile(path);
  act();
}

class ListMerge : public LibraryTest {
 protected:
  // The folder's cache saved the file with this record, and nothing else knows of it.
  void SaveInCache(const std::string& path, std::string_view record) {
    const FileStatus status = YVK_StatUTF8(path.c_str()).value();
    MetaCache_StoreFileInfo(path, RecordOf(record), status.size, status.modifiedTime);
    CloseCaches();
  }

  // When the user acts: as it is, while another program holds the list, or while a scan fills
  // it. The other program changes the list after the user's action is kept, before it is taken.
  enum class When { Now, WhileHeld, WhileScanned };

  void ActAt(When when, const std::string& list, const std::function<void()>& act,
             const std::function<void()>& theirChange) {
    switch (when) {
      case When::Now:
        theirChange();
        act();
        return;
      case When::WhileHeld:
        WhileHeld(list, act);
        theirChange();
        MediaDB_WriteKeptUpdates();
        return;
      case When::WhileScanned:
        theirChange();
        // The scan holds the list as the other program left it.
        ASSERT_TRUE(ScanJob::StartOnListFile(list, ScanMode::CompleteNew));
        act();
        RunScanToEnd();
        return;
    }
  }

  static constexpr struct {
    When when;
    const char* text;
  } kWhens[] = {{When::Now, ""},
                {When::WhileHeld, ", made while the list was held"},
                {When::WhileScanned, ", made while a scan filled the list"}};

  // The size of a.wav as the folder changes it; the database's FILE lines say 1.
  static constexpr uint64_t kFileSize = std::string_view("TITLE=Kick\n").size();

  // A file a.wav titled Kick in a folder of its own, which its cache holds as `inCache` says and a
  // database lists as `listed` says; the user changes it in the folder's view.
  struct FolderChange {
    const char* name;
    const char* inCache;  // None for no entry.
    const char* listed;   // What follows the file's path in the database.
    std::function<void(ListedLocation& view, MediaListEntry& entry)> action;
    const char* after;
  };

  // What the database holds of the file after the change.
  ListContent ChangeInFolder(When when, const FolderChange& change) {
    const std::string path = files_.Write(Format("m%d/a.wav", ++folders_), "TITLE=Kick\n");
    if (change.inCache) SaveInCache(path, change.inCache);
    const std::string list =
        AddDatabase(Format("db%d", folders_), "FILE \"" + path + "\"" + change.listed);
    MediaListEntry& entry = ListFile(path);
    MediaInfo_ResolveEntry(gExplorer.view.Folder(), entry);
    ActAt(
        when, list, [&] { change.action(gExplorer.view, entry); }, [] {});
    gExplorer.view = ListedLocation();
    return ReadDatabase(list);
  }

  int folders_ = 0;
};

// A database's view that knows that its list changed since it read it, as the window's does by the
// list's stamp.
struct OutdatedView : ListedLocation {
  bool HoldsLocationAsItStands() const override { return false; }
};

// What the user does to a file in a view.
using ViewAction = std::function<void(ListedLocation& view, MediaListEntry& entry)>;

void Store(ListedLocation& view, MediaListEntry& entry) {
  MediaDB_CacheAndSaveChanges(view, {{view.FullPathOf(entry), RefPtr(&entry)}});
}

ViewAction SetFlags(int32_t flags) {
  return [flags](ListedLocation& view, MediaListEntry& entry) {
    MediaDB_ToggleFavorites(view, {RefPtr(&entry)}, flags);
  };
}

ViewAction Edit(MetadataField field, const char* text) {
  return [field, text](ListedLocation& view, MediaListEntry& entry) {
    view.RecordToChange(entry).SetField(field, text, true);
    Store(view, entry);
  };
}

ViewAction SetUserValue(const char* key, const char* text) {
  return [key, text](ListedLocation& view, MediaListEntry& entry) {
    view.RecordToChange(entry).SetUserField(key, text, true);
    Store(view, entry);
  };
}

// Each list holds the file a.wav of its own folder, which the cache holds with a favourite or edits
// or not; then another program saves the file again, and the database is scanned. Where the list
// has its own word on the file, what it took away stays away.
TEST_F(ListMerge, AScanKeepsWhatTheListHoldsOverTheCaches) {
  const struct {
    const char* name;
    const char* fileLine;  // What follows the file's path on its FILE line; none for no line.
    const char* inCache;   // None for no entry.
    ScanModes mode;
    const char* listed;
  } sequences[] = {
      // Taken away in the database's view while the cache could not take it, or by another host.
      {"an unfavorite that only the list took", " 1 0 1 0\nDATA t:Kick\n", "flags=1 TITLE=Kick",
       ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"an unfavorite of a file the list holds no metadata of", " 1 0 1 0\n", "flags=1 TITLE=Kick",
       ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"a dropped edit that only the list took", " 1 0 1 0\nDATA t:Kick\n",
       "TITLE=Kick COMMENT*=Mine", ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"a removed user value that only the list took", " 1 0 1 0\nDATA t:Kick\n",
       "TITLE=Kick Mood*=dark", ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"a dropped edit beside an edit of the list's own", " 1 0 1 0\nDATA t:Kick A:Listed\n",
       "TITLE=Kick COMMENT*=Mine", ScanMode::RescanChanged, "a.wav: TITLE=New ARTIST*=Listed"},
      {"a dropped edit of a file not yet complete", " 1 0 0 0\nDATA t:Kick\n",
       "TITLE=Kick COMMENT*=Mine", ScanMode::CompleteNew, "a.wav: TITLE=New"},
      {"a favorite that only the list took", " 1 0 1 1\nDATA t:Kick\n", nullptr,
       ScanMode::RescanChanged, "a.wav: flags=1 TITLE=New"},
      {"an edit that only the list took", " 1 0 1 0\nDATA t:Kick C:Listed\n",
       "TITLE=Kick COMMENT*=Mine", ScanMode::RescanChanged, "a.wav: TITLE=New COMMENT*=Listed"},
      // The list has no word of its own on these.
      {"a file dropped on the list", " 0 0 0 0\n", "flags=1 TITLE=Kick COMMENT*=Mine Mood*=dark",
       ScanMode::CompleteNew, "a.wav: flags=1 TITLE=New COMMENT*=Mine Mood*=dark"},
      {"a file new to the list",
       nullptr,
       "flags=1 TITLE=Kick COMMENT*=Mine",
       {},
       "a.wav: flags=1 TITLE=New COMMENT*=Mine"},
  };
  int folders = 0;
  for (const auto& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    const std::string folder = Format("m%d", ++folders);
    const std::string path = files_.Write(folder + "/a.wav", "TITLE=Kick\n");
    if (sequence.inCache) SaveInCache(path, sequence.inCache);
    std::string lines = "PATH \"" + files_.Path(folder) + "\"\n";
    if (sequence.fileLine) lines += "FILE \"" + path + "\"" + sequence.fileLine;
    const std::string list = AddDatabase(folder, lines);
    files_.Write(folder + "/a.wav", "TITLE=New\n");

    ASSERT_TRUE(ScanJob::StartOnListFile(list, sequence.mode));
    RunScanToEnd();
    EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{sequence.listed});
  }
}

// The cache saw the file as it is now, with an edit of the comment that the list took away. Its
// record hides the file's own comment, which only the file can tell; while the file cannot be read,
// the list keeps the file as it had it, to be read at the next rescan.
TEST_F(ListMerge, AScanReadsTheFileUnderTheCachesEditsThatTheListTookAway) {
  for (const bool fileHeld : {false, true}) {
    SCOPED_TRACE(fileHeld ? "the file held" : "the file free");
    const std::string folder = fileHeld ? "held" : "free";
    const std::string path = files_.Write(folder + "/a.wav", "TITLE=Kick\n");
    const std::string list = AddDatabase(folder, "FILE \"" + path + "\" 1 0 1 0\nDATA t:Kick\n");
    files_.Write(folder + "/a.wav", "COMMENT=Theirs\nTITLE=New\n");
    SaveInCache(path, "TITLE=New COMMENT*=Mine");
    UniqueHandle held;
    if (fileHeld) held = HoldFile(path);

    ASSERT_TRUE(ScanJob::StartOnListFile(list, ScanMode::RescanChanged));
    RunScanToEnd();
    const ListContent listed = ReadDatabase(list);
    ASSERT_EQ(listed.entries.size(), 1u);
    EXPECT_EQ(Describe(listed.entries[0]->info),
              fileHeld ? "TITLE=Kick" : "TITLE=New COMMENT=Theirs");
    EXPECT_EQ(listed.entries[0]->size, fileHeld ? 1u : YVK_StatUTF8(path.c_str())->size);
  }
}

// A scan reads the list of the file a.wav, which lies in the list's folder, and another program
// changes the file's lines before the scan writes its own. What the scan did not change of the file
// stays as the other program left it; a file that it removed stays out unless the scan read it
// anew.
TEST_F(ListMerge, AScanLeavesWhatAnotherProgramChangedInTheListMeanwhile) {
  const struct {
    const char* name;
    const char* read;    // What follows the file's path in the list as the scan reads it.
    const char* theirs;  // The same after the other program's change; none when it removed it.
    ScanModes mode;
    const char* listed;
  } sequences[] = {
      {"their unfavorite", " 1 0 1 1\nDATA t:Kick\n", " 1 0 1 0\nDATA t:Kick\n",
       ScanMode::CompleteNew, "a.wav: TITLE=Kick"},
      {"their dropped edit", " 1 0 1 0\nDATA t:Kick C:Mine\n", " 1 0 1 0\nDATA t:Kick\n",
       ScanMode::CompleteNew, "a.wav: TITLE=Kick"},
      {"their removed user value", " 1 0 1 0\nDATA t:Kick\nUSER Mood dark 1\n",
       " 1 0 1 0\nDATA t:Kick\n", ScanMode::CompleteNew, "a.wav: TITLE=Kick"},
      {"their favorite", " 1 0 1 0\nDATA t:Kick\n", " 1 0 1 1\nDATA t:Kick\n",
       ScanMode::CompleteNew, "a.wav: flags=1 TITLE=Kick"},
      {"their edit", " 1 0 1 0\nDATA t:Kick\n", " 1 0 1 0\nDATA t:Kick A:Them\n",
       ScanMode::CompleteNew, "a.wav: TITLE=Kick ARTIST*=Them"},
      {"their unfavorite, and a rescan of the changed file", " 1 0 1 1\nDATA t:Kick\n",
       " 1 0 1 0\nDATA t:Kick\n", ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"their removal of a file that the scan left alone",
       " 1 0 1 1\nDATA t:Kick\n",
       nullptr,
       {ScanMode::CompleteNew, ScanMode::CheckOnly},
       nullptr},
  };
  int folders = 0;
  for (const auto& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    const std::string folder = Format("m%d", ++folders);
    const std::string path = files_.Write(folder + "/a.wav", "TITLE=Kick\n");
    const std::string fileLine = "FILE \"" + path + "\"";
    const std::string list = AddDatabase(folder, fileLine + sequence.read);
    if (sequence.mode.Has(ScanMode::RescanChanged)) files_.Write(folder + "/a.wav", "TITLE=New\n");

    ASSERT_TRUE(ScanJob::StartOnListFile(list, sequence.mode));
    WriteWholeFile(list, sequence.theirs ? fileLine + sequence.theirs : "");
    RunScanToEnd();
    EXPECT_EQ(Describe(ReadDatabase(list).entries),
              sequence.listed ? Texts{sequence.listed} : Texts{});
  }
}

// The view reads a list of one file, the file titled Kick; another program changes the file's lines
// in the list, before or after the user's action. The list keeps what either changed.
TEST_F(ListMerge, AChangeInAnOutdatedViewTakesOnlyWhatItChangedIntoTheList) {
  const struct {
    const char* name;
    const char* read;  // What follows the file's path in the list as the view reads it.
    const char*
        theirs;  // The same after the other program's change; none when it removed the file.
    ViewAction action;
    const char* listed;
  } sequences[] = {
      {"their edit beside my edit", " 1 0 1 0\nDATA t:Kick\n", " 1 0 1 0\nDATA t:Kick A:Them\n",
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick ARTIST*=Them COMMENT*=Mine"},
      {"their edit beside my unfavorite", " 1 0 1 1\nDATA t:Kick\n",
       " 1 0 1 1\nDATA t:Kick A:Them\n", SetFlags(0), "a.wav: TITLE=Kick ARTIST*=Them"},
      {"their favorite beside my dropped edit", " 1 0 1 0\nDATA T:Mine\n",
       " 1 0 1 1\nDATA T:Mine\n", RereadDroppingEdits, "a.wav: flags=1 TITLE=Kick"},
      {"their edit beside my removed user value", " 1 0 1 0\nDATA t:Kick\nUSER Mood dark 1\n",
       " 1 0 1 0\nDATA t:Kick A:Them\nUSER Mood dark 1\n", RereadDroppingEdits,
       "a.wav: TITLE=Kick ARTIST*=Them"},
      {"their edit beside my emptied user value", " 1 0 1 0\nDATA t:Kick\nUSER Mood dark 1\n",
       " 1 0 1 0\nDATA t:Kick A:Them\nUSER Mood dark 1\n", SetUserValue("Mood", ""),
       "a.wav: TITLE=Kick ARTIST*=Them Mood*="},
      // What one side took away stays away where the other did not set it again.
      {"their unfavorite beside my edit", " 1 0 1 1\nDATA t:Kick\n", " 1 0 1 0\nDATA t:Kick\n",
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick COMMENT*=Mine"},
      {"their removed user value beside my favorite", " 1 0 1 0\nDATA t:Kick\nUSER Mood dark 1\n",
       " 1 0 1 0\nDATA t:Kick\n", SetFlags(1), "a.wav: flags=1 TITLE=Kick"},
      {"my edit where they dropped theirs", " 1 0 1 0\nDATA T:Old\n", " 1 0 1 0\nDATA t:Kick\n",
       Edit(MetadataField::Title, "Mine"), "a.wav: TITLE*=Mine"},
      {"my user value where they removed theirs", " 1 0 1 0\nDATA t:Kick\nUSER Mood dark 1\n",
       " 1 0 1 0\nDATA t:Kick\n", SetUserValue("Mood", "calm"), "a.wav: TITLE=Kick Mood*=calm"},
      // A file that one side removed stays when the other changed it since.
      {"my edit of a file they removed", " 1 0 1 0\nDATA t:Kick\n", nullptr,
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick COMMENT*=Mine"},
      {"my unfavorite of a file they removed", " 1 0 1 1\nDATA t:Kick\n", nullptr, SetFlags(0),
       "a.wav: TITLE=Kick"},
  };
  int folders = 0;
  for (const auto& [when, whenText] : kWhens) {
    for (const auto& sequence : sequences) {
      SCOPED_TRACE(Format("%s%s", sequence.name, whenText));
      const std::string path = files_.Write(Format("m%d/a.wav", ++folders), "TITLE=Kick\n");
      const std::string fileLine = "FILE \"" + path + "\"";
      const std::string list = AddDatabase(Format("db%d", folders), fileLine + sequence.read);
      OutdatedView view;
      view.path = list;
      ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
      ActAt(
          when, list, [&] { sequence.action(view, *view.entries.at(0)); },
          [&] { WriteWholeFile(list, sequence.theirs ? fileLine + sequence.theirs : ""); });
      EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{sequence.listed});
    }
  }
}

// The view reads a list of two files; another program removes the second and changes the first's
// lines, and the user changes the first. The second stays removed, whatever the view held of it.
TEST_F(ListMerge, AFileThatTheViewLeftAloneStaysAsAnotherProgramLeftIt) {
  int folders = 0;
  for (const auto& [when, whenText] : kWhens) {
    SCOPED_TRACE(whenText);
    const std::string folder = Format("m%d", ++folders);
    const std::string first = "FILE \"" + files_.Write(folder + "/a.wav", "TITLE=Kick\n") + "\"";
    const std::string second = "FILE \"" + files_.Write(folder + "/b.wav", "TITLE=Snare\n") + "\"";
    const std::string list = AddDatabase(
        folder, first + " 1 0 1 0\nDATA t:Kick\n" + second + " 1 0 1 1\nDATA t:Snare C:Mine\n");
    OutdatedView view;
    view.path = list;
    ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
    ActAt(
        when, list, [&] { SetFlags(1)(view, *view.entries.at(0)); },
        [&] { WriteWholeFile(list, first + " 1 0 1 0\nDATA t:Kick A:Them\n"); });
    EXPECT_EQ(Describe(ReadDatabase(list).entries),
              Texts{"a.wav: flags=1 TITLE=Kick ARTIST*=Them"});
  }
}

// Another program moves the file that the view shows, on the disk and in the list; then the user
// changes it in the view. The list names the file where it went, and nothing where it was.
TEST_F(ListMerge, AFileMovedAwayMeanwhileStaysOutOfTheList) {
  int folders = 0;
  for (const auto& [when, whenText] : kWhens) {
    SCOPED_TRACE(whenText);
    const std::string folder = Format("m%d", ++folders);
    const std::string from = files_.Write(folder + "/a.wav", "TITLE=Kick\n");
    const std::string to = files_.Path(folder + "/b.wav");
    const std::string list = AddDatabase(folder, "FILE \"" + from + "\" 1 0 1 0\nDATA t:Kick\n");
    OutdatedView view;
    view.path = list;
    ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
    ActAt(
        when, list, [&] { SetFlags(1)(view, *view.entries.at(0)); },
        [&] {
          ASSERT_TRUE(YVK_MoveFileUTF8(from.c_str(), to.c_str()));
          WriteWholeFile(list, "FILE \"" + to + "\" 1 0 1 0\nDATA t:Kick\n");
        });
    EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{"b.wav: TITLE=Kick"});
  }
}

// The folder's cache holds a favourite of the file that the database's view does not show, as one
// set in another database; another program removes the file from the view's list, and then the
// user edits it in the view. The file goes back into the list as the view has it, and the cache
// keeps its favourite beside the edit.
TEST_F(ListMerge, AFilePutBackIntoTheListLeavesTheCacheWhatOnlyItKnew) {
  int folders = 0;
  for (const auto& [when, whenText] : kWhens) {
    SCOPED_TRACE(whenText);
    const std::string folder = Format("m%d", ++folders);
    const std::string path = files_.Write(folder + "/a.wav", "TITLE=Kick\n");
    const std::string list = AddDatabase(folder, "FILE \"" + path + "\" 1 0 1 0\nDATA t:Kick\n");
    OutdatedView view;
    view.path = list;
    ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
    SaveInCache(path, "flags=1 TITLE=Kick");
    ActAt(
        when, list, [&] { Edit(MetadataField::Comment, "Mine")(view, *view.entries.at(0)); },
        [&] { WriteWholeFile(list, ""); });
    EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{"a.wav: TITLE=Kick COMMENT*=Mine"});
    EXPECT_EQ(SavedInCache(path), "flags=1 TITLE=Kick COMMENT*=Mine");
  }
}

// While another program holds the list, the user sets a favourite of a file and takes it away
// again; then the other program removes the file from the list. In the end the view changed
// nothing of the file, so it stays removed.
TEST_F(ListMerge, AFileRemovedMeanwhileStaysOutWhereTheViewUndidItsChange) {
  const std::string path = files_.Write("m/a.wav", "TITLE=Kick\n");
  const std::string list = AddDatabase("db", "FILE \"" + path + "\" 1 0 1 0\nDATA t:Kick\n");
  OutdatedView view;
  view.path = list;
  ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
  WhileHeld(list, [&] {
    SetFlags(1)(view, *view.entries.at(0));
    SetFlags(0)(view, *view.entries.at(0));
  });
  WriteWholeFile(list, "");
  MediaDB_WriteKeptUpdates();
  EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{});
}

// While another program holds the list, the user sets a favourite of a file in the view; once the
// hold ends, the list takes the kept change as another reader reads it. Then another program takes
// the favourite away, and the user edits the file in the view: the favourite stays away.
TEST_F(ListMerge, AKeptChangeThatTheListTookIsNoLongerTheViewsToMerge) {
  const std::string path = files_.Write("m/a.wav", "TITLE=Kick\n");
  const std::string fileLine = "FILE \"" + path + "\"";
  const std::string list = AddDatabase("db", fileLine + " 1 0 1 0\nDATA t:Kick\n");
  OutdatedView view;
  view.path = list;
  ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
  WhileHeld(list, [&] { SetFlags(1)(view, *view.entries.at(0)); });
  ASSERT_EQ(Describe(ReadDatabase(list).entries), Texts{"a.wav: flags=1 TITLE=Kick"});
  WriteWholeFile(list, fileLine + " 1 0 1 0\nDATA t:Kick\n");
  Edit(MetadataField::Comment, "Mine")(view, *view.entries.at(0));
  EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{"a.wav: TITLE=Kick COMMENT*=Mine"});
}

// Another program's save leaves the list damaged ahead of the file that the view shows, so that a
// reader no longer finds it; then the user changes it in the view. The list names it once all the
// same, past the damage, where it shows again once the damage is mended.
TEST_F(ListMerge, AFileNamedPastDamageIsNotNamedAgain) {
  int folders = 0;
  for (const auto& [when, whenText] : kWhens) {
    SCOPED_TRACE(whenText);
    const std::string folder = Format("m%d", ++folders);
    const std::string fileLine = "FILE \"" + files_.Write(folder + "/a.wav", "TITLE=Kick\n") + "\"";
    const std::string list = AddDatabase(folder, fileLine + " 1 0 1 0\nDATA t:Kick\n");
    OutdatedView view;
    view.path = list;
    ASSERT_TRUE(MediaDB_ReadListFile(list, &view.entries, &view.rootPaths));
    ActAt(
        when, list, [&] { SetFlags(1)(view, *view.entries.at(0)); },
        [&] { WriteWholeFile(list, ">\n" + fileLine + " 1 0 1 0\nDATA t:Kick\n"); });
    const std::string lines = ReadWholeFile(list);
    EXPECT_EQ(lines.find("a.wav"), lines.rfind("a.wav")) << lines;
  }
}

// The folder's cache and a database hold the file a.wav, each as its own record; then the user
// changes the file in the folder's view. The database takes only what the change changed.
TEST_F(ListMerge, AChangeInAFolderTakesOnlyWhatItChangedIntoTheDatabases) {
  const FolderChange sequences[] = {
      {"my edit beside their edit", nullptr, " 1 0 1 0\nDATA t:Kick A:Them\n",
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick ARTIST*=Them COMMENT*=Mine"},
      {"my favorite beside their user value", nullptr, " 1 0 1 0\nDATA t:Kick\nUSER Mood dark 1\n",
       SetFlags(1), "a.wav: flags=1 TITLE=Kick Mood*=dark"},
      {"my unfavorite beside their edit", "flags=1 TITLE=Kick", " 1 0 1 1\nDATA t:Kick A:Them\n",
       SetFlags(0), "a.wav: TITLE=Kick ARTIST*=Them"},
      {"my dropped edit beside their favorite", "TITLE=Kick COMMENT*=Old",
       " 1 0 1 1\nDATA t:Kick C:Old\n", RereadDroppingEdits, "a.wav: flags=1 TITLE=Kick"},
      {"my removed user value beside their edit", "TITLE=Kick Mood*=dark",
       " 1 0 1 0\nDATA t:Kick A:Them\nUSER Mood dark 1\n", RereadDroppingEdits,
       "a.wav: TITLE=Kick ARTIST*=Them"},
      // What the database took away stays away where the folder's view did not set it again.
      {"their unfavorite beside my edit", "flags=1 TITLE=Kick", " 1 0 1 0\nDATA t:Kick\n",
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick COMMENT*=Mine"},
      {"their dropped edit beside my favorite", "TITLE=Kick COMMENT*=Old",
       " 1 0 1 0\nDATA t:Kick\n", SetFlags(1), "a.wav: flags=1 TITLE=Kick"},
      {"my edit where they dropped theirs", "TITLE=Kick COMMENT*=Old", " 1 0 1 0\nDATA t:Kick\n",
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick COMMENT*=Mine"},
      {"my user value where they removed theirs", "TITLE=Kick Mood*=dark",
       " 1 0 1 0\nDATA t:Kick\n", SetUserValue("Mood", "calm"), "a.wav: TITLE=Kick Mood*=calm"},
  };
  for (const auto& [when, whenText] : kWhens) {
    for (const auto& sequence : sequences) {
      SCOPED_TRACE(Format("%s%s", sequence.name, whenText));
      EXPECT_EQ(Describe(ChangeInFolder(when, sequence).entries), Texts{sequence.after});
    }
  }
}

// A database that lists the file by its path, or its path, size and time, alone holds none of its
// fields, so that it shows the file's title, length and the rest once the folder's change brings
// them, as the folder's view has them at the time that they were read. The favourite, edits and
// user values are merged as where the list holds fields: what only the database took away stays
// away. Where the list holds fields of its own, they stay, and the title with them.
TEST_F(ListMerge, AChangeInAFolderGivesTheFilesValuesToADatabaseThatHoldsNoneOfThem) {
  const FolderChange sequences[] = {
      {"my favorite", nullptr, " 1 0 1 0\n", SetFlags(1), "a.wav: flags=1 TITLE=Kick"},
      {"my favorite of a file dropped on the list", nullptr, " 0 0 0 0\n", SetFlags(1),
       "a.wav: flags=1 TITLE=Kick"},
      {"my edit", nullptr, " 1 0 1 0\n", Edit(MetadataField::Comment, "Mine"),
       "a.wav: TITLE=Kick COMMENT*=Mine"},
      {"my dropped edit", "TITLE=Kick COMMENT*=Old", " 1 0 1 0\n", RereadDroppingEdits,
       "a.wav: TITLE=Kick"},
      {"my edit beside their favorite", nullptr, " 1 0 1 1\n", Edit(MetadataField::Comment, "Mine"),
       "a.wav: flags=1 TITLE=Kick COMMENT*=Mine"},
      {"my favorite beside their user value", nullptr, " 1 0 1 0\nUSER Mood dark 1\n", SetFlags(1),
       "a.wav: flags=1 TITLE=Kick Mood*=dark"},
      {"their unfavorite beside my edit", "flags=1 TITLE=Kick", " 1 0 1 0\n",
       Edit(MetadataField::Comment, "Mine"), "a.wav: TITLE=Kick COMMENT*=Mine"},
      {"their dropped edit beside my favorite", "TITLE=Kick COMMENT*=Old", " 1 0 1 0\n",
       SetFlags(1), "a.wav: flags=1 TITLE=Kick"},
      {"their removed user value beside my favorite", "TITLE=Kick Mood*=dark", " 1 0 1 0\n",
       SetFlags(1), "a.wav: flags=1 TITLE=Kick"},
  };
  for (const auto& [when, whenText] : kWhens) {
    for (const auto& sequence : sequences) {
      SCOPED_TRACE(Format("%s%s", sequence.name, whenText));
      const ListContent listed = ChangeInFolder(when, sequence);
      EXPECT_EQ(Describe(listed.entries), Texts{sequence.after});
      ASSERT_EQ(listed.entries.size(), 1u);
      EXPECT_EQ(listed.entries[0]->size, kFileSize);
    }
  }
  // The list's own fields, and with them its stamp, stay.
  const ListContent listed =
      ChangeInFolder(When::Now, {"", nullptr, " 1 0 1 0\nDATA a:Them\n", SetFlags(1), ""});
  EXPECT_EQ(Describe(listed.entries), Texts{"a.wav: flags=1 ARTIST=Them"});
  EXPECT_EQ(listed.entries.at(0)->size, 1u);
}

}  // namespace
