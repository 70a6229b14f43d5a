// What the user sets or takes away in a folder's view while its cache file is held by another
// program, the disk is full or another host saves the same cache: each change stays, set or taken
// away, and so does each change of the other host's that this one never touched.
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>

#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/io_faults.h"

namespace {

// Fails from the first step on and keeps failing until Disarm, as a disk without room does.
constexpr test::IoFaults::Fault kFullDisk = {1, true};

// Declared ahead because the two types need each other: the fixture runs sequences, and a
// sequence's function takes the fixture.
struct Sequence;

class CacheMerges : public LibraryTest {
 protected:
  // Cache files are opened through the fault-making reader and writer, so that a test can make
  // them fail with Arm. Watch names the test's own folder as the place where faults apply.
  CacheMerges() {
    ProjectCreateFileRead = test::OpenFaultyLineReader;
    ProjectCreateFileWrite = test::CreateFaultyLineWriter;
    test::IoFaults::Watch(files_.Path());
  }
  // A test that ends early may leave a fault armed, which would otherwise reach the next test.
  ~CacheMerges() override { test::IoFaults::Disarm(); }

 public:
  // What the user gave the file before, saved in its folder's cache; the cache leaves memory
  // while the folder's view still shows the file as it was read from there.
  void SaveAndShow(const char* saved) {
    const RefPtr<MediaInfoRecord> record = RecordOf(saved);
    // The last argument tells an edit by the user from a value read from the file. Describe marks
    // edits with a star: COMMENT*=Mine is an edit, TITLE=Kick is not.
    record->SetField(MetadataField::Title, "Kick", false);
    // The entry carries the file's real size and time. With others the file would count as changed
    // and be read again.
    const FileStatus status = YVK_StatUTF8(kick_.c_str()).value();
    MetaCache_StoreFileInfo(kick_, record, status.size, status.modifiedTime);
    MetaCache_Flush(FolderPart(kick_));
    CloseCaches();
    gExplorer.view = ListedLocation();
    MediaInfo_ResolveEntry(FolderPart(kick_), ListFile(kick_));
    // Closed a second time, as resolving the entry opened the cache again. A sequence thus starts
    // with a filled view and no cache in memory, and a Hold at its start meets a cache that is
    // still unread.
    CloseCaches();
  }

  // Needs a view with at least one entry, which SaveAndShow provides.
  MediaListEntry& Shown() const { return *gExplorer.view.entries.front(); }

  // Flags 1 sets the favourite and 0 takes it away. The change starts from the view's entry, which
  // may be older than what the cache file holds by then.
  void Favorite(int32_t flags) const {
    MediaDB_ToggleFavorites(gExplorer.view, {RefPtr(&Shown())}, flags);
  }
  void EditComment(const char* text) const {
    gExplorer.view.RecordToChange(Shown()).SetField(MetadataField::Comment, text, true);
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{kick_, RefPtr(&Shown())}});
  }
  // Reads the file again and drops the edited fields and user values, as the window does.
  void DropEdits() const {
    // A failed reread leaves this helper before anything is saved; the sequence itself goes on.
    ASSERT_TRUE(MediaInfo_RereadEntry(gExplorer.view, Shown(), kick_, false));
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{kick_, RefPtr(&Shown())}});
  }
  // Stores a measured peak as the analysis does: in a record read afresh while the cache tells
  // nothing of the file.
  void Measure(const char* peak) const {
    RefPtr<MediaInfoRecord> record = LookUp(kick_);
    if (!record) record = MediaInfo_ReadFile(kick_);
    MediaInfo_OwnRecord(record).SetField(MetadataField::PeakVolume, peak, false);
    const FileStatus status = YVK_StatUTF8(kick_.c_str()).value();
    MetaCache_StoreFileInfo(kick_, record, status.size, status.modifiedTime);
  }
  void DeleteAndList() const {
    std::filesystem::remove(kick_);
    // The list names the files still present, so kick.wav counts as gone. Listing other.wav
    // protects the entry that some sequences save under that name.
    MetaCache_PruneMissingFiles(FolderPart(kick_), Texts{"other.wav"});
  }

  // Another host on the same resource folder: the same code, in a cache of its own, which gives
  // the file what it saved for it with `change`.
  void OtherHostSaves(const std::function<void(MediaInfoRecord&)>& change,
                      const char* name = "kick.wav") const {
    // Loads from disk, so it sees what this host has saved but not the changes still waiting in
    // its memory.
    MetadataCache other(FolderPart(kick_));
    other.Load();
    const MetadataCacheEntry* const known = other.FindEntry(name);
    // A known file keeps its size and time. An unknown one starts without a record, and
    // MediaInfo_OwnRecord then supplies the one that is changed.
    MetadataCacheEntry entry = known ? *known : MetadataCacheEntry{1, 1, nullptr};
    change(MediaInfo_OwnRecord(entry.record));
    other.Store(name, entry);
    other.Save();
  }

  // Opens the folder's cache, which reads the file as this host saw it last.
  void Look() const { MetaCache_FindFile(kick_); }

  // Runs each sequence from the same saved start.
  void RunEach(std::span<const Sequence> sequences);

  std::string kick_ = files_.Write("media/kick.wav", "TITLE=Kick\n");
  UniqueHandle held_;
  test::FileFunctionFaults fileFaults_{GetModuleHandleW(nullptr)};
};

// The host's look at the file, by the sequence's end, and what its cache holds once it is saved.
struct Sequence {
  // A sequence starts with `saved` in the cache file and runs its steps. Then `shown` is compared
  // with this host's lookup while its caches may still be open, and `savedAfter` with the cache
  // file once they are closed. The two differ where another host's save is merged in at closing.
  const char* name;
  const char* saved;
  std::function<void(CacheMerges&)> run;
  const char* shown;
  const char* savedAfter;
};

// The order matters: the lookup comes before CloseCaches, which writes what is still waiting, and
// the cache file is judged after it.
void CacheMerges::RunEach(std::span<const Sequence> sequences) {
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    // Sequences share one fixture, so the caches of the one before are removed and kick.wav is
    // written anew, as some sequences delete or replace it.
    std::filesystem::remove_all(files_.Path("home/MetadataCaches"));
    kick_ = files_.Write("media/kick.wav", "TITLE=Kick\n");
    SaveAndShow(sequence.saved);
    sequence.run(*this);
    // A deleted file is not looked up, so the `shown` text of such sequences plays no part.
    if (std::filesystem::exists(kick_)) {
      EXPECT_EQ(Describe(LookUp(kick_)), sequence.shown);
    }
    CloseCaches();
    EXPECT_EQ(SavedInCache(kick_), sequence.savedAfter);
  }
}

// Keeps the cache file open in held_, so that this host can neither read nor replace it until
// Release. The MetadataCache made here merely serves to work out the file's path.
void Hold(CacheMerges& test) {
  test.held_ =
      HoldFile(MetaCache_GetFilePath(MetadataCache(FolderPart(test.kick_)), false).value());
}
void Release(CacheMerges& test) {
  test.held_.reset();
}

TEST_F(CacheMerges, EachSideKeepsWhatItSetAndWhatItTookAway) {
  const Sequence sequences[] = {
      {"an un-favourite while the cache is held", "flags=1 COMMENT*=Mine",
       [](CacheMerges& test) {
         // The cache cannot be read at this moment, so the change has to wait in memory. Once it
         // is released, just the flag may go and the comment must stay.
         Hold(test);
         test.Favorite(0);
         Release(test);
       },
       "TITLE=Kick COMMENT*=Mine", "TITLE=Kick COMMENT*=Mine"},
      {"a drop of the edits while the cache is held", "flags=1 COMMENT*=Mine Mood*=dark",
       [](CacheMerges& test) {
         Hold(test);
         // Dropping the edits takes the comment and the user value Mood. The favourite is no edit
         // of a field and stays.
         test.DropEdits();
         Release(test);
       },
       "flags=1 TITLE=Kick", "flags=1 TITLE=Kick"},
      {"a favourite while the cache is held keeps another host's edit", "",
       [](CacheMerges& test) {
         // Saved after the view was filled, so the view still has the plain title. The favourite
         // must bring its flag to the cache without that older title.
         test.OtherHostSaves([](MediaInfoRecord& record) {
           record.SetField(MetadataField::Title, "Theirs", true);
         });
         Hold(test);
         test.Favorite(1);
         Release(test);
       },
       "flags=1 TITLE*=Theirs", "flags=1 TITLE*=Theirs"},
      {"a file deleted after another host's save, with the un-favourite held back by a full disk",
       "flags=1",
       [](CacheMerges& test) {
         test.Look();
         test::IoFaults::Arm(kFullDisk);
         test.Favorite(0);
         test::IoFaults::Disarm();
         // The other host writes the cache file anew with kick.wav still at flags=1 in it. That is
         // the value this host saw before, so it is no new change and the deletion goes through.
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 1; }, "other.wav");
         test.DeleteAndList();
       },
       "", "absent"},
      {"a file deleted here that another host favourited meanwhile", "",
       [](CacheMerges& test) {
         test.Look();
         // Here the other host did change kick.wav after this host looked, from no flags to 1. The
         // deletion must not take that away, so the entry stays.
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 1; });
         test.DeleteAndList();
       },
       "", "flags=1 TITLE=Kick"},
      {"a cache that failed both of its first reads", "flags=1 COMMENT*=Mine",
       [](CacheMerges& test) {
         Hold(test);
         test.Look();
         // Look and this lookup both fail on the held file. Neither may leave the cache taken for
         // an empty one, since the saved values must appear after Release.
         EXPECT_EQ(Describe(LibraryTest::LookUp(test.kick_)), "none");
         Release(test);
       },
       "flags=1 TITLE=Kick COMMENT*=Mine", "flags=1 TITLE=Kick COMMENT*=Mine"},
      {"a favourite here while another host dropped the edit", "COMMENT*=Mine",
       [](CacheMerges& test) {
         // Looking first fixes the state that both sides start from; against it, each side's own
         // changes can be told from values that are merely old.
         test.Look();
         // An empty value that is no edit leaves the field in place but blank, which is why the
         // expected text ends in COMMENT= and does not omit the field.
         test.OtherHostSaves(
             [](MediaInfoRecord& record) { record.SetField(MetadataField::Comment, "", false); });
         test.Favorite(1);
       },
       "flags=1 TITLE=Kick COMMENT=", "flags=1 TITLE=Kick COMMENT="},
      {"an edit here while another host took the favourite away", "flags=1 COMMENT*=Old",
       [](CacheMerges& test) {
         test.Look();
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 0; });
         // The view's record still has flags=1 from before. Saving the edit must not put the
         // favourite back.
         test.EditComment("New");
       },
       "TITLE=Kick COMMENT*=New", "TITLE=Kick COMMENT*=New"},
      {"an edit here while another host dropped its own", "COMMENT*=Old",
       [](CacheMerges& test) {
         test.Look();
         test.OtherHostSaves(
             [](MediaInfoRecord& record) { record.SetField(MetadataField::Comment, "", false); });
         // Both sides changed the same field here, and this host's later edit wins.
         test.EditComment("New");
       },
       "TITLE=Kick COMMENT*=New", "TITLE=Kick COMMENT*=New"},
      {"a favourite taken away here while another host set a user value", "flags=1",
       [](CacheMerges& test) {
         test.Look();
         test.OtherHostSaves(
             [](MediaInfoRecord& record) { record.SetUserField("Key", "C", true); });
         test.Favorite(0);
       },
       "TITLE=Kick Key*=C", "TITLE=Kick Key*=C"},
  };
  RunEach(sequences);
}

TEST_F(CacheMerges, ChangesRepeatedOrMetByAnotherHostAfterAHoldOrAFullDiskStay) {
  const Sequence sequences[] = {
      {"an un-favourite, a favourite and an un-favourite while the cache is held", "flags=1",
       [](CacheMerges& test) {
         // The last toggle counts, not the number of them: 0, 1, 0 ends without the favourite,
         // although the file still holds flags=1.
         Hold(test);
         test.Favorite(0);
         test.Favorite(1);
         test.Favorite(0);
         Release(test);
       },
       "TITLE=Kick", "TITLE=Kick"},
      {"an un-favourite and a favourite again while the cache is held", "flags=1",
       [](CacheMerges& test) {
         // The toggles end at the value the file already has, so the waiting un-favourite must be
         // gone as well.
         Hold(test);
         test.Favorite(0);
         test.Favorite(1);
         Release(test);
       },
       "flags=1 TITLE=Kick", "flags=1 TITLE=Kick"},
      {"an un-favourite while held, then another host's edit", "flags=1",
       [](CacheMerges& test) {
         Hold(test);
         test.Favorite(0);
         Release(test);
         // The other host can save once the file is released, and it still finds flags=1 there.
         // The un-favourite made during the hold is applied on top of its edit.
         test.OtherHostSaves([](MediaInfoRecord& record) {
           record.SetField(MetadataField::Comment, "Theirs", true);
         });
       },
       "TITLE=Kick COMMENT*=Theirs", "TITLE=Kick COMMENT*=Theirs"},
      {"a drop of an edit that another host changed meanwhile", "COMMENT*=Mine",
       [](CacheMerges& test) {
         test.Look();
         test.OtherHostSaves([](MediaInfoRecord& record) {
           record.SetField(MetadataField::Comment, "Theirs", true);
         });
         test.DropEdits();
       },
       "TITLE=Kick", "TITLE=Kick"},
      {"an un-favourite on a full disk, then another host's edit", "flags=1 COMMENT*=Mine",
       [](CacheMerges& test) {
         // With the cache open and the disk full, the lookup still shows this host's own comment,
         // Mine. Closing merges the file: the other host's comment comes in, and the flag taken
         // away here stays away.
         test.Look();
         test::IoFaults::Arm(kFullDisk);
         test.Favorite(0);
         test::IoFaults::Disarm();
         test.OtherHostSaves([](MediaInfoRecord& record) {
           record.SetField(MetadataField::Comment, "Theirs", true);
         });
       },
       "TITLE=Kick COMMENT*=Mine", "TITLE=Kick COMMENT*=Theirs"},
      {"an edit on a full disk, then another host's un-favourite", "flags=1 COMMENT*=Old",
       [](CacheMerges& test) {
         // The same with the roles exchanged: the lookup still shows flags=1, and the saved file
         // has the new comment without the flag.
         test.Look();
         test::IoFaults::Arm(kFullDisk);
         test.EditComment("New");
         test::IoFaults::Disarm();
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 0; });
       },
       "flags=1 TITLE=Kick COMMENT*=New", "TITLE=Kick COMMENT*=New"},
      {"an un-favourite, the file deleted, then another file saved under its name", "flags=1",
       [](CacheMerges& test) {
         test.Look();
         test.Favorite(0);
         test.DeleteAndList();
         CloseCaches();
         // A different file under the old name must inherit nothing. Its 12 bytes against the
         // former 11 tell it apart by size, even if both were written at the same instant.
         std::ofstream(test.kick_, std::ios::binary) << "TITLE=Snare\n";
       },
       "TITLE=Snare", "TITLE=Snare"},
      {"an un-favourite and the file deleted while held, then another file under its name",
       "flags=1",
       [](CacheMerges& test) {
         Hold(test);
         test.Favorite(0);
         test.DeleteAndList();
         // The hold must end before the caches close, as closing is what brings the waiting
         // un-favourite and deletion to the file.
         Release(test);
         CloseCaches();
         std::ofstream(test.kick_, std::ios::binary) << "TITLE=Snare\n";
       },
       "TITLE=Snare", "TITLE=Snare"},
      {"an edit saved here while another host's open cache takes the favourite away",
       "flags=1 COMMENT*=Old",
       [](CacheMerges& test) {
         // Loaded before this host's edit, so its copy still has the comment Old. Its save must
         // bring in the flag change alone, without writing Old over New.
         MetadataCache other(FolderPart(test.kick_));
         other.Load();
         test.Look();
         test.EditComment("New");
         MetadataCacheEntry entry = *other.FindEntry("kick.wav");
         MediaInfo_OwnRecord(entry.record).fileFlags = 0;
         other.Store("kick.wav", entry);
         other.Save();
       },
       "flags=1 TITLE=Kick COMMENT*=New", "TITLE=Kick COMMENT*=New"},
      {"a favourite taken away here while another host's open cache drops the edit",
       "flags=1 COMMENT*=Old",
       [](CacheMerges& test) {
         // The reverse case: the other cache still has flags=1 when it saves, and must not bring
         // back the favourite that was removed here.
         MetadataCache other(FolderPart(test.kick_));
         other.Load();
         test.Look();
         test.Favorite(0);
         MetadataCacheEntry entry = *other.FindEntry("kick.wav");
         MediaInfo_OwnRecord(entry.record).SetField(MetadataField::Comment, "", false);
         other.Store("kick.wav", entry);
         other.Save();
       },
       "TITLE=Kick COMMENT*=Old", "TITLE=Kick COMMENT="},
      {"an un-favourite and the file deleted here while another host's open cache saves another "
       "file",
       "flags=1",
       [](CacheMerges& test) {
         MetadataCache other(FolderPart(test.kick_));
         other.Load();
         test.Look();
         test.Favorite(0);
         test.DeleteAndList();
         // Nothing of the deletion is left in this host's memory now. The other cache still holds
         // kick.wav from its load, and saving other.wav must not bring that entry back.
         CloseCaches();
         MetadataCacheEntry entry{1, 1, nullptr};
         MediaInfo_OwnRecord(entry.record).fileFlags = 1;
         other.Store("other.wav", entry);
         other.Save();
       },
       "", "absent"},
  };
  RunEach(sequences);
}

// The cache is held while this host changes the file, so it never read what the file held; the
// other host's later un-favourite is a change that this host never touched.
TEST_F(CacheMerges, AnUnfavouriteElsewhereStaysAfterAChangeHereWhileHeld) {
  const Sequence sequences[] = {
      {"a drop of the edits while held, then another host's un-favourite", "flags=1 COMMENT*=Mine",
       [](CacheMerges& test) {
         Hold(test);
         // The view knew the favourite before the hold. Dropping the edits must not record it as
         // something set here, or the later un-favourite would be undone.
         test.DropEdits();
         Release(test);
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 0; });
       },
       "TITLE=Kick", "TITLE=Kick"},
      {"an edit while held, then another host's un-favourite", "flags=1 COMMENT*=Old",
       [](CacheMerges& test) {
         Hold(test);
         test.EditComment("New");
         Release(test);
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 0; });
       },
       "TITLE=Kick COMMENT*=New", "TITLE=Kick COMMENT*=New"},
      {"a measurement while held, then another host's un-favourite", "flags=1 COMMENT*=Mine",
       [](CacheMerges& test) {
         Hold(test);
         // The held cache tells nothing of the file, so the record comes from the file alone and
         // has neither flags nor comment. What it lacks must not count as taken away: Mine stays
         // and the peak is added.
         test.Measure("0.5");
         Release(test);
         test.OtherHostSaves([](MediaInfoRecord& record) { record.fileFlags = 0; });
       },
       "TITLE=Kick COMMENT*=Mine PEAKVOL=0.5", "TITLE=Kick COMMENT*=Mine PEAKVOL=0.5"},
  };
  RunEach(sequences);
}

// A database's view knows the file by its list, whose edits its cache need not share: a favourite
// set there while the cache is held gives the cache the flags word alone.
TEST_F(CacheMerges, AFavouriteInADatabaseWhileHeldGivesTheCacheOnlyTheFlags) {
  SaveAndShow("COMMENT*=Mine");
  const FileStatus status = YVK_StatUTF8(kick_.c_str()).value();
  // The list states the file's current size and time, and its data line has the same comment that
  // the cache holds as an edit.
  const std::string list =
      AddDatabase("db", "FILE \"" + kick_ + "\" " + std::to_string(status.size) + " 0 " +
                            std::to_string(status.modifiedTime) + " 0\nDATA t:Kick C:Mine\n");
  // The folder view that SaveAndShow left is replaced by one that is filled from the list.
  gExplorer.view = ListedLocation();
  gExplorer.view.path = FilePart(list);
  ASSERT_TRUE(MediaDB_ReadListFile(list, &gExplorer.view.entries, &gExplorer.view.rootPaths));

  Hold(*this);
  MediaDB_ToggleFavorites(gExplorer.view, gExplorer.view.entries, 1);
  Release(*this);
  // Drops the comment in the cache file while the favourite from the database view is still
  // waiting to be saved.
  OtherHostSaves(
      [](MediaInfoRecord& record) { record.SetField(MetadataField::Comment, "", false); });
  CloseCaches();
  // Had the favourite carried the list's whole record along, COMMENT*=Mine would be back here. The
  // blank comment shows that the flags alone went to the cache.
  EXPECT_EQ(SavedInCache(kick_), "flags=1 TITLE=Kick COMMENT=");
}

}  // namespace
