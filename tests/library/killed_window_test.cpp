// The module's window, killed at random moments while it changes what the user keeps, leaves every
// file whole and keeps what was saved, each record under the path where its file is. The worker
// checks the stored shortcut list itself, as it loads the module after each kill.
//
// The one file that a kill may cut short is the host's configuration, inside the system's own
// rewrite of it (see profile_rewrite.h). Such kills are counted apart, and the file is put back as
// it was stored, as the user would from a backup.
#include <cstdio>

#include "foundation/utf8_files.h"
#include "foundation/utf8_profile.h"
#include "host/audio/media_sources.h"
#include "host/audio/render.h"
#include "host_api/host_functions.h"
#include "host_api/pcm_source.h"
#include "library/file_moves.h"
#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "tests/host/audio/sounds.h"
#include "tests/library/library_fixture.h"
#include "tests/library/window_worker.h"
#include "tests/library/worker_run.h"
#include "tests/library/write_worker.h"

namespace {

constexpr int kFrames = kRate / 4;
constexpr char kModuleSection[] = "tervox_explorer";
// A key of the host's own, which the worker never writes: only a kill inside the system's rewrite
// of the configuration may cut it off.
constexpr char kHostSection[] = "tervox";
constexpr char kHostKey[] = "kept_by_the_host";

std::vector<double> Samples(int index) {
  return Sine(220.0 * (index + 1), kFrames);
}

class KilledWindow : public LibraryTest {
 protected:
  KilledWindow() {
    PCM_Source_CreateForPreview = [](const char* path, int flags) {
      return host::OpenMediaFile(path, flags).release();
    };
    gExplorer.shortcuts = {{kDatabaseTitle, kWindowDatabase}};
    files_.MakeFolder("home/MediaDB");
    files_.MakeFolder("spare");
    listPath_ = MediaDB_ResolveListPath(kWindowDatabase).value();
  }

  void SetUp() override {
    SaveOrSkip(
        files_.Path(),
        [this] {
          SaveUserData();
          StoreSettings();
        },
        [this] { return IsSaved(); });
    if (!IsSkipped() && !HasFailure()) storedSettings_ = ReadWholeFile(IniPath());
  }

  std::string IniPath() const { return files_.Path("home\\tervox.ini"); }

  bool IsSaved() const {
    EntryList entries;
    MetadataCache cache(files_.Path("media"));
    cache.Load();
    return MediaDB_ReadListFile(listPath_, &entries, nullptr) && entries.size() == kWindowFiles &&
           cache.FindEntry(WindowFileName(kWindowFiles - 1)) &&
           ProfileText(kModuleSection, "user0_flags", "", files_.Path("home\\tervox.ini").c_str(),
                       8) == "1";
  }

  std::string MediaPath(const std::string& name) const {
    return files_.Path(JoinPath("media", name));
  }

  void SaveUserData() {
    EntryList entries;
    for (int i = 0; i < kWindowFiles; ++i) {
      const std::string path =
          files_.Write(JoinPath("media", WindowFileName(i)), WaveFile(Samples(i)));
      const FileStatus status = YVK_StatUTF8(path.c_str()).value();
      const auto entry = MakeRef<MediaListEntry>(path, MediaFileKind::Media);
      entry->size = status.size;
      entry->modifiedTime = status.modifiedTime;
      MediaInfoRecord& record = MediaInfo_EnsureRecord(entry->info);
      record.SetField(MetadataField::Description, KeptNote(i), true);
      if (IsKeptFavorite(i)) record.fileFlags = MediaInfoRecord::kFavorite;
      MetaCache_StoreFileInfo(path, record.Clone(), entry->size, entry->modifiedTime);
      entries.push_back(entry);
    }
    files_.Write(JoinPath(kDropsFolder, kDroppedFile), WaveFile(Samples(kWindowFiles)));
    const std::string root = files_.Path("media");
    MediaDB_WriteListFile(listPath_, entries, {&root, 1});
    MetaCache_SaveAll();
    CloseCaches();
  }

  void StoreSettings() const {
    const std::string ini = files_.Path("home\\tervox.ini");
    const auto store = [&](const std::string& key, const std::string& value) {
      YVK_WritePrivateProfileStringUTF8(kModuleSection, key.c_str(), value.c_str(), ini.c_str());
    };
    const std::pair<std::string, std::string> shortcuts[] = {
        {"<Project Directory>", ""},
        {"<Track Templates>", ""},
        {kWindowDatabase, kDatabaseTitle},
        {files_.Path(kFolderShortcuts[0].folder), kFolderShortcuts[0].title},
        {files_.Path(kFolderShortcuts[1].folder), kFolderShortcuts[1].title},
    };
    store("NbShortcuts", std::to_string(std::size(shortcuts)));
    for (size_t i = 0; i < std::size(shortcuts); ++i) {
      store(Format("Shortcut%zu", i), shortcuts[i].first);
      if (!shortcuts[i].second.empty()) store(Format("ShortcutT%zu", i), shortcuts[i].second);
    }
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"visible", "1"},
                                     {"docked", "0"},
                                     {"lastdir", files_.Path("media")},
                                     {"window_x", "10"},
                                     {"window_y", "10"},
                                     {"window_w", "1400"},
                                     {"window_h", "700"}}) {
      store(key, value);
    }
    store("user0_key", kUserColumnKey);
    store("user0_desc", "Mood");
    store("user0_flags", "1");
    YVK_WritePrivateProfileStringUTF8(kHostSection, kHostKey, "1", ini.c_str());
  }

  // Where the file lies now, and where it may have lain before.
  std::pair<std::string, std::string> Places(int index) const {
    const std::string path = MediaPath(WindowFileName(index));
    const std::string other = index == kRenamedFile ? MediaPath(RenamedFileName(index))
                              : index == kMovedFile
                                  ? files_.Path(JoinPath("spare", WindowFileName(index)))
                                  : std::string();
    return other.empty() || file_exists(path.c_str()) ? std::pair{path, other}
                                                      : std::pair{other, path};
  }

  void ExpectKept(const MediaInfoRecord* record, int index) const {
    ASSERT_TRUE(record) << WindowFileName(index);
    EXPECT_EQ(record->FieldText(MetadataField::Description), KeptNote(index))
        << WindowFileName(index);
    EXPECT_TRUE(record->IsFavorite() || !IsKeptFavorite(index)) << WindowFileName(index);
  }

  // The wave file rewritten with its title lies under its "-old" name when the kill came between
  // the two moves; it is put back, as the user would, and what is left beside it goes.
  void TidyWrittenBackFile() {
    const std::string path = MediaPath(WindowFileName(kEditedFile));
    if (!file_exists(path.c_str())) {
      ++seen_.stranded;
      ASSERT_TRUE(YVK_MoveFileUTF8((path + "-old").c_str(), path.c_str()));
    }
    YVK_DeleteFileUTF8((path + "-old").c_str());
    YVK_DeleteFileUTF8((path + "-new").c_str());
  }

  void CheckFiles() const {
    for (int i = 0; i < kWindowFiles; ++i) {
      const std::string path = Places(i).first;
      const SourcePtr source(PCM_Source_CreateForPreview(path.c_str(), 0));
      ASSERT_TRUE(source) << path;
      std::vector<double> samples;
      host::ForEachBlock(*source, kRate, [&](std::span<const double> block) {
        samples.insert(samples.end(), block.begin(), block.end());
      });
      EXPECT_EQ(samples.size(), Samples(i).size()) << path;
    }
  }

  void CheckDatabase() const {
    const ListContent content = ReadDatabase(listPath_);
    for (int i = 0; i < kWindowFiles; ++i) {
      const auto [path, before] = Places(i);
      const auto listed = [&](const std::string& path) {
        return std::ranges::find_if(content.entries, [&](const RefPtr<MediaListEntry>& entry) {
          return entry->path.View() == path;
        });
      };
      const auto entry = listed(path);
      ASSERT_NE(entry, content.entries.end()) << path;
      ExpectKept((*entry)->info.get(), i);
      EXPECT_TRUE(before.empty() || listed(before) == content.entries.end()) << before;
    }
  }

  // The record lies in the cache of the file's folder, and not under the path it left.
  void CheckCaches() const {
    for (int i = 0; i < kWindowFiles; ++i) {
      const auto [path, before] = Places(i);
      MetadataCache cache(FolderPart(path));
      cache.Load();
      const MetadataCacheEntry* const entry = cache.FindEntry(FilePart(path));
      ASSERT_TRUE(entry) << path;
      ExpectKept(entry->record.get(), i);
      if (before.empty()) continue;
      MetadataCache left(FolderPart(before));
      left.Load();
      EXPECT_FALSE(left.FindEntry(FilePart(before))) << before;
    }
  }

  // The configuration is whole: the host's key and the module's user column, which no generation
  // changes, are there.
  void CheckSettings(const WorkerProgress& atKill) {
    const std::string ini = IniPath();
    if (IsCutShortAmidRewrite(atKill.profileRewrite, ini)) {
      ++seen_.cutShort;
      WriteWholeFile(ini, storedSettings_);
      return;
    }
    EXPECT_EQ(ProfileText(kHostSection, kHostKey, "", ini.c_str(), 8), "1");
    EXPECT_EQ(ProfileText(kModuleSection, "user0_key", "", ini.c_str(), 64), kUserColumnKey);
  }

  // As the next start does, the records of a file that a killed rename or move had moved follow it.
  void CheckEveryFile(const WorkerProgress& atKill) {
    seen_.movesLeft += files_.Exists(kMovesNote);
    FileOps_FinishInterruptedMoves();
    CloseCaches();
    TidyWrittenBackFile();
    CheckFiles();
    CheckDatabase();
    CheckCaches();
    CheckSettings(atKill);
    if (HasFailure() && !shownSavedFiles_) {
      shownSavedFiles_ = true;
      ShowSavedFiles();
    }
  }

  // What the killed window left, for the first failed check.
  void ShowSavedFiles() {
    std::printf("Database:\n%s\n", files_.Read("home/MediaDB/window.TervoxFileList").c_str());
    for (const char* folder : {"media", "spare"}) {
      const MetadataCache cache(files_.Path(folder));
      const std::string cachePath = MetaCache_GetFilePath(cache, false).value_or("");
      std::printf("Cache of %s, %s:\n", folder, cachePath.c_str());
      if (file_exists(cachePath.c_str())) std::printf("%s\n", ReadWholeFile(cachePath).c_str());
    }
  }

  std::string listPath_;
  bool shownSavedFiles_ = false;
  struct {
    int stranded = 0;   // The written-back file under its "-old" name only.
    int movesLeft = 0;  // A rename or move midway, to be finished.
    int cutShort = 0;   // The configuration, inside the system's rewrite of it.
  } seen_;
  std::string storedSettings_;
};

TEST_F(KilledWindow, LeavesEveryFileWholeAndEveryRecordWithItsFile) {
  const int runs =
      KillAtRandomMoments(kWindowWorkerProgram, files_.Path(),
                          [this](const WorkerProgress& atKill) { CheckEveryFile(atKill); });
  // The worker finds the shortcut list that the last kill left as it loads the module.
  const WorkerRun last(kWindowWorkerProgram, files_.Path(), runs + 1, 1);
  EXPECT_TRUE(last.KillWhen([&] { return last.Steps() > 0; }));
  std::printf(
      "Of %d kills, %d stranded the written-back file, %d left a rename or move midway, %d cut the "
      "configuration short inside the system's rewrite of it.\n",
      runs, seen_.stranded, seen_.movesLeft, seen_.cutShort);
}

}  // namespace
