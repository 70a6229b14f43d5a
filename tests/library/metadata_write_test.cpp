/*
 * Checks that edited metadata is written back into the files and what the entry, the folder's
 * cache and the error text say afterwards, then that an embedded picture is shown from a temporary
 * file. Most tests prepare a file with an edited title and write it alone or as part of a job. The
 * fields of gHost decide how the simulated write ends, and its hook runs while a source is being
 * opened, which lets a test step in halfway. In the expected texts a star marks a value that is
 * still the user's own. It goes once the value has been read back from the file.
 */
#include "library/metadata_write.h"

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host_api/host_functions.h"
#include "host_api/window_ids.h"
#include "library/embedded_image.h"
#include "library/metadata_cache.h"
#include "library/metadata_write_job.h"
#include "library/user_columns.h"
#include "tests/library/library_fixture.h"

namespace {

// The changed entries and the errors add up over all writes of a test, so one check at the end
// covers several files.
class MetadataWrite : public LibraryTest {
 protected:
  MediaListEntry& EditedFile(const std::string& name) {
    MediaListEntry& entry = ListFile(files_.Write("m/" + name, "ALBUM=Own\nTITLE=Old\n"));
    // Set with true, as an edit of the user's. A successful write turns TITLE*=Newer into
    // TITLE=Newer, and a failed one leaves the star.
    MediaInfo_EnsureRecord(entry.info).SetField(MetadataField::Title, "Newer", true);
    return entry;
  }

  void Write(MediaListEntry& entry) {
    MetaWrite_WriteEntry(entry, files_.Path("m"), changed_, errors_);
  }

  ChangedEntries changed_;
  std::string errors_;
};

TEST_F(MetadataWrite, WhatDidNotReachTheFileStaysUserData) {
  // Only Mood has a column, so it is written to the file, while NoColumn stays with the user data.
  // The genre stays there too, because the host refuses its key.
  gUserColumns = {{"Mood", "", UserColumn::kCustom}};
  gHost.unwritableKey = "GENRE";
  // Whether the host wrote a new file or changed the old one, the outcome must be the same, with
  // no second file left in the folder.
  for (const TagWriteResult result : {TagWriteResult::WroteNewFile, TagWriteResult::WroteInPlace}) {
    gHost.writeResult = result;
    MediaListEntry& entry = EditedFile("a.wav");
    entry.info->fileFlags = 1;
    // An edit to nothing does not clear the tag: the file keeps ALBUM=Own, and the record shows
    // that again after the write.
    entry.info->SetField(MetadataField::Album, "", true);
    entry.info->SetField(MetadataField::Genre, "Dub", true);
    // Not an edit, so it is not written to the file, but the refreshed record must still carry it
    // over.
    entry.info->SetField(MetadataField::PeakVolume, "0.5", false);
    entry.info->SetUserField("Mood", "dark", true);
    entry.info->SetUserField("NoColumn", "kept", true);
    Write(entry);

    EXPECT_EQ(files_.Read("m/a.wav"), "ALBUM=Own\nMood=dark\nTITLE=Newer\n");
    EXPECT_EQ(Describe(entry.info),
              "flags=1 TITLE=Newer ALBUM=Own GENRE*=Dub PEAKVOL=0.5 Mood=dark NoColumn*=kept");
    EXPECT_EQ(entry.size, files_.Read("m/a.wav").size());
    const MetadataCacheEntry* const cached = MetaCache_FindFile(files_.Path("m/a.wav"));
    ASSERT_TRUE(cached) << "the refresh ends in the folder's cache";
    EXPECT_EQ(Describe(cached->record), Describe(entry.info));
    EXPECT_EQ(cached->size, entry.size);
    EXPECT_EQ(changed_.at(files_.Path("m/a.wav")).get(), &entry);
    EXPECT_EQ(files_.List("m"), Texts{"a.wav"});
  }
  EXPECT_EQ(errors_, "");
  EXPECT_EQ(gExplorer.stoppedPreviews.at(0), files_.Path("m/a.wav"));
}

TEST_F(MetadataWrite, AFailureChangesNothingAndIsReported) {
  // Stands where the new version of a.wav would be written. That write must fail and name this
  // file, not a.wav, in its message.
  files_.Write("m/a.wav-new");
  for (const char* name : {"a.wav", "c.aif", "d.tvj"}) Write(EditedFile(name));
  gHost.writeResult = TagWriteResult::Failed;
  Write(EditedFile("e.wav"));

  const auto line = [&](const char* name, const char* reason) {
    return "\r\n" + files_.Path(name) + ": " + reason;
  };
  EXPECT_EQ(
      errors_,
      line("m/a.wav-new", "already exists, can't update") +
          line("m/c.aif", "not a file type for which TERVOX is currently able to update metadata") +
          line("m/d.tvj", "could not be opened") +
          line("m/e.wav", "could not be written (the file may be in use)"));
  EXPECT_EQ(files_.List("m"), (Texts{"a.wav", "a.wav-new", "c.aif", "d.tvj", "e.wav"}));
  EXPECT_EQ(files_.Read("m/e.wav"), "ALBUM=Own\nTITLE=Old\n");
  // Four writes fail but only one pair of calls is seen, so three of them gave up before any
  // source was taken offline. After the failure the source is online again.
  EXPECT_EQ(gHost.offlineCalls, (Texts{"offline", "online"}));
  EXPECT_TRUE(changed_.empty());
}

// A file at the old-file path may be the user's own, or the old file that a finished write-back
// could not delete: it stays as it is, and so does the file, which is not written.
TEST_F(MetadataWrite, AFileAtTheOldFilePathFailsTheWriteAndStays) {
  files_.Write("m/b.wav-old", "older");
  MediaListEntry& entry = EditedFile("b.wav");
  Write(entry);
  EXPECT_EQ(errors_,
            "\r\n" + files_.Path("m/b.wav") + ": could not be written (the file may be in use)");
  EXPECT_EQ(files_.List("m"), (Texts{"b.wav", "b.wav-old"}));
  EXPECT_EQ(files_.Read("m/b.wav"), "ALBUM=Own\nTITLE=Old\n");
  EXPECT_EQ(files_.Read("m/b.wav-old"), "older");
  EXPECT_EQ(Describe(entry.info), "TITLE*=Newer");
  EXPECT_TRUE(changed_.empty());
}

TEST_F(MetadataWrite, ALargeBatchSurvivesAReloadOfTheView) {
  for (int i = 0; i < 12; ++i) EditedFile(Format("%d.wav", i));
  // Empties the view as soon as the first source is opened. The job has to hold the folder and the
  // entries itself, or the rest of the twelve files would be lost.
  gHost.whileOpeningSource = [] { gExplorer.view = {}; };

  MetaWriteJob job(gExplorer.view.Folder(), gExplorer.view.entries);
  MetaWrite_RunJob(job, nullptr);
  EXPECT_EQ(job.changed.size(), 12u);
  EXPECT_EQ(files_.Read("m/11.wav"), "ALBUM=Own\nTITLE=Newer\n");
}

TEST_F(MetadataWrite, TenFilesOrMoreShowTheirProgress) {
  static Texts seen;
  for (const size_t count : {9u, 10u}) {
    // Without this the second pass would count the nine files of the first as well.
    gExplorer.view = {};
    // Emptied for each pass, so that a hook that never ran fails the check instead of passing on
    // the earlier text.
    seen = {};
    for (size_t i = 0; i < count; ++i) EditedFile(Format("%d.wav", static_cast<int>(i)));
    gHost.whileOpeningSource = [] {
      const HWND dialog = FindWindowA(nullptr, "Updating Metadata");
      seen = dialog ? Texts{DlgItemText(dialog, Id(ProgressControl::Status)),
                            DlgItemText(dialog, Id(ProgressControl::Path))}
                    : Texts{"no dialog"};
    };

    MetaWriteJob job(gExplorer.view.Folder(), gExplorer.view.entries);
    MetaWrite_RunJob(job, nullptr);
    EXPECT_EQ(job.changed.size(), count);
    // The limit lies between the two counts: nine files open no dialog, ten do.
    EXPECT_EQ(seen, count < 10 ? Texts{"no dialog"} : (Texts{"Updating 1/10", "0.wav"}));
  }
}

TEST_F(MetadataWrite, RewritingAnUnreadFileKeepsItsCachedFavorite) {
  const std::string path = files_.Write("a.mp3");
  // Size and time 99 do not match the empty file, so the entry is out of date, and its flag has to
  // survive even so.
  MetaCache_SetFileFlags(path, 99, 99, 1);
  EXPECT_TRUE(MetaWrite_RewriteFile(ListFile(path), path, {{"TITLE", "New"}}, errors_));
  EXPECT_EQ(Describe(MetaCache_GetRecord(path)), "flags=1 TITLE=New");
}

// Another program, such as a virus scanner, holds the file just after the write: what was known of
// it stays, for the file itself cannot say.
TEST_F(MetadataWrite, AFileThatCannotBeReadAfterTheWriteKeepsWhatWasKnownOfIt) {
  const std::string path = files_.Write("m/a.wav", "ALBUM=Own\nTITLE=Old\n");
  MediaListEntry& entry = ListFile(path);
  // A clone, so that the edits below do not change the record the cache holds before it is stored
  // again.
  entry.info = LookUp(path)->Clone();
  entry.info->SetField(MetadataField::Title, "Newer", true);
  entry.info->fileFlags = MediaInfoRecord::kFavorite;
  entry.info->SetField(MetadataField::PeakVolume, "-3.0", false);
  MetaCache_StoreFileInfo(path, entry.info, entry.size, entry.modifiedTime);
  UniqueHandle lock;
  // The first source writes the tags, the second reads them back.
  gHost.whileOpeningSource = [&] { gHost.whileOpeningSource = [&] { lock = HoldFile(path); }; };
  Write(entry);
  // Proves that a second source was opened. Without it the lock was never taken and the checks
  // below would show nothing.
  ASSERT_TRUE(lock);
  // Let go before the lookup below, which may need to read the file.
  lock = {};

  // The title keeps its star although the write went through, because it could not be read back.
  const std::string known = "flags=1 TITLE*=Newer ALBUM=Own PEAKVOL=-3.0";
  EXPECT_EQ(Describe(entry.info), known);
  EXPECT_EQ(Describe(LookUp(path)), known);
}

// The first call returns the size with the closing null, the second the length without it: for a
// value of four characters 5, then 4, to which the text is cut. A variable that is set but empty
// gives 1 at first and so stays distinct from one that is not set.
std::optional<std::wstring> EnvironmentVariable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

// Its temporary folder is one of the test's own.
class EmbeddedImage : public LibraryTest {
 protected:
  // The member before_ is initialized ahead of this body, so it still gets the old value.
  EmbeddedImage() { SetEnvironmentVariableW(kVariable, Widen(files_.MakeFolder("temp")).c_str()); }
  ~EmbeddedImage() override {
    // A null pointer removes the variable, which restores the state where it was not set.
    SetEnvironmentVariableW(kVariable, before_ ? before_->c_str() : nullptr);
  }

 private:
  static constexpr wchar_t kVariable[] = L"TMP";
  const std::optional<std::wstring> before_ = EnvironmentVariable(kVariable);
};

TEST_F(EmbeddedImage, IsShownFromATemporaryFileThatReplacesNone) {
  // Takes the name the picture would get first, so the shown file must become "song.mp3 2.png".
  files_.Write("temp/song.mp3.png", "someone else's");
  // The picture lies in the file's own text: after the two bytes of x= come the seven of PICTURE.
  const std::string path = files_.Write(
      "song.mp3", "x=PICTURE\nID3:APIC=mime:image/png offset:2 length:7\nID3:APIC_DESC=Cover\n");
  static Texts shown;
  shown = {};
  OpenImageModal = [](HWND, const char* image, const char* description) {
    // Reads the picture while the dialog is open, since the temporary file is gone when the call
    // below returns.
    shown = {std::string(FilePart(image)), ReadWholeFile(image), description};
  };

  EXPECT_TRUE(MediaInfo_ShowEmbeddedImage(nullptr, path));
  EXPECT_EQ(shown, (Texts{"song.mp3 2.png", "PICTURE", "Cover"}));
  // The length runs past the end of the file, so nothing is extracted, and the list below shows
  // that no partial file stays behind.
  EXPECT_FALSE(MediaInfo_ExtractEmbeddedImage(path, "ext:png offset:2 length:999"));
  EXPECT_FALSE(MediaInfo_ShowEmbeddedImage(nullptr, files_.Write("plain.mp3")));
  EXPECT_EQ(files_.List("temp"), Texts{"song.mp3.png"});
  EXPECT_EQ(files_.Read("temp/song.mp3.png"), "someone else's");
}

}  // namespace
