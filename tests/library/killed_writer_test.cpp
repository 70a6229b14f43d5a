// A writer killed at random moments leaves every file whole, old or new, and keeps what the user
// saved. The writer is a real process, ended with TerminateProcess amid its writes; afterwards the
// test reads every file it may have touched.
#include <cstdio>
#include <cstdlib>

#include "foundation/utf8_files.h"
#include "host/audio/media_sources.h"
#include "host/audio/render.h"
#include "host_api/host_functions.h"
#include "host_api/pcm_source.h"
#include "library/file_kind.h"
#include "library/file_moves.h"
#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "tests/host/audio/sounds.h"
#include "tests/library/library_fixture.h"
#include "tests/library/worker_run.h"
#include "tests/library/write_worker.h"

namespace {

constexpr int kTaggedFrames = 5 * kRate;

std::vector<double> TaggedSamples() {
  std::vector<double> samples(kTaggedFrames);
  for (int i = 0; i < kTaggedFrames; ++i) samples[i] = (i % 20000 - 10000) / 32768.0;
  return samples;
}

class KilledWriter : public LibraryTest {
 protected:
  KilledWriter() {
    PCM_Source_CreateForPreview = [](const char* path, int flags) {
      return host::OpenMediaFile(path, flags).release();
    };
    gExplorer.shortcuts = {{"Worked", kDatabase}};
    files_.MakeFolder("home/MediaDB");
    listPath_ = MediaDB_ResolveListPath(kDatabase).value();
  }

  void SetUp() override {
    SaveOrSkip(
        files_.Path(), [this] { SaveUserData(); }, [this] { return IsSaved(); });
  }

  std::string Listed(int index, const char* folder = "media") const {
    return files_.Path(JoinPath(folder, ListedName(index)));
  }

  void SaveUserData() {
    EntryList entries;
    for (int i = 0; i < kListedFiles; ++i) {
      const std::string path = files_.Write(JoinPath("media", ListedName(i)), ListedName(i));
      const auto entry = MakeRef<MediaListEntry>(path, MediaFileKind::Media);
      entry->size = ListedName(i).size();
      MediaInfoRecord& record = MediaInfo_EnsureRecord(entry->info);
      record.SetField(MetadataField::Description, SavedNote(i), true);
      if (IsSavedFavorite(i)) record.fileFlags = MediaInfoRecord::kFavorite;
      MetaCache_StoreFileInfo(path, record.Clone(), entry->size, entry->modifiedTime);
      entries.push_back(entry);
    }
    for (int i = kFirstMovingFile; i < kListedFiles; ++i) {
      WriteWholeFile(Listed(i) + kPeakSuffix, "peaks");
    }
    files_.Write(JoinPath("media", kTaggedFile), WaveFile(TaggedSamples()));
    const std::string root = files_.Path("media");
    MediaDB_WriteListFile(listPath_, entries, {&root, 1});
    MetaCache_SaveAll();
    CloseCaches();
  }

  bool IsSaved() const {
    EntryList entries;
    MetadataCache cache(files_.Path("media"));
    cache.Load();
    return MediaDB_ReadListFile(listPath_, &entries, nullptr) && entries.size() == kListedFiles &&
           cache.FindEntry(ListedName(kListedFiles - 1));
  }

  void ExpectSavedData(const MediaInfoRecord* record, int index) const {
    ASSERT_TRUE(record) << ListedName(index);
    EXPECT_EQ(record->IsFavorite(), IsSavedFavorite(index)) << ListedName(index);
    EXPECT_EQ(record->FieldText(MetadataField::Description), SavedNote(index)) << ListedName(index);
    EXPECT_TRUE(record->IsFieldEdited(MetadataField::Description)) << ListedName(index);
  }

  // Where the file lies now: only the moving ones may have left "media".
  const char* FolderOf(int index) const {
    const bool moved =
        index >= kFirstMovingFile && !files_.Exists(JoinPath("media", ListedName(index)));
    return moved ? "elsewhere" : "media";
  }

  // While the module keeps its note of a move, as when a full disk held the records back, a moved
  // file's records may still lie where it was; the next start carries them over.
  bool MayLieWhereItWas(int index) const {
    return index >= kFirstMovingFile && files_.Exists(kMovesNote);
  }

  // Whole and of one generation; every entry keeps its favourite and its note, under the path
  // where its file is.
  void CheckDatabase() {
    const ListContent content = ReadDatabase(listPath_);
    ASSERT_EQ(content.entries.size(), size_t{kListedFiles});
    const std::string_view generation = content.entries[0]->info->FieldText(MetadataField::Comment);
    for (int i = 0; i < kListedFiles; ++i) {
      const MediaListEntry& entry = *content.entries[i];
      const bool wasThere = MayLieWhereItWas(i) && (entry.path.View() == Listed(i, "media") ||
                                                    entry.path.View() == Listed(i, "elsewhere"));
      EXPECT_TRUE(wasThere || entry.path.View() == Listed(i, FolderOf(i))) << entry.path.View();
      ExpectSavedData(entry.info.get(), i);
      EXPECT_EQ(entry.info->FieldText(MetadataField::Comment), generation) << ListedName(i);
    }
  }

  // Each file's record lies in the cache of the folder where the file is, and in no other.
  void CheckCaches() const {
    MetadataCache media(files_.Path("media"));
    MetadataCache elsewhere(files_.Path("elsewhere"));
    media.Load();
    elsewhere.Load();
    for (int i = 0; i < kListedFiles; ++i) {
      const bool moved = FolderOf(i) == std::string_view("elsewhere");
      const MetadataCacheEntry* const here = (moved ? elsewhere : media).FindEntry(ListedName(i));
      const MetadataCacheEntry* const left = (moved ? media : elsewhere).FindEntry(ListedName(i));
      const MetadataCacheEntry* const entry = here || !MayLieWhereItWas(i) ? here : left;
      ASSERT_TRUE(entry) << ListedName(i);
      ExpectSavedData(entry->record.get(), i);
      EXPECT_TRUE(!left || MayLieWhereItWas(i)) << ListedName(i);
    }
  }

  // Each file lies whole in one of the two folders; its peak file too.
  void CheckListedFiles() const {
    for (int i = 0; i < kListedFiles; ++i) {
      EXPECT_EQ(ReadWholeFile(Listed(i, FolderOf(i))), ListedName(i));
      if (i < kFirstMovingFile) continue;
      const std::string peaks = Listed(i) + kPeakSuffix;
      const std::string movedPeaks = Listed(i, "elsewhere") + kPeakSuffix;
      EXPECT_EQ(ReadWholeFile(file_exists(peaks.c_str()) ? peaks : movedPeaks), "peaks");
    }
  }

  // The wave file lies whole under its name, or under its "-old" name when the kill came between
  // the two moves; it is then put back, as the user would, and what is left beside it goes.
  void CheckAndTidyTaggedFile() {
    const std::string path = files_.Path(JoinPath("media", kTaggedFile));
    const std::string old = path + "-old";
    const bool stranded = !file_exists(path.c_str());
    seen_.stranded += stranded;
    ASSERT_TRUE(!stranded || YVK_MoveFileUTF8(old.c_str(), path.c_str()));
    seen_.leftBeside +=
        YVK_DeleteFileUTF8(old.c_str()) + YVK_DeleteFileUTF8((path + "-new").c_str());

    const SourcePtr source(PCM_Source_CreateForPreview(path.c_str(), 0));
    ASSERT_TRUE(source);
    std::vector<double> samples;
    host::ForEachBlock(*source, kRate, [&](std::span<const double> block) {
      samples.insert(samples.end(), block.begin(), block.end());
    });
    EXPECT_EQ(samples, TaggedSamples());
  }

  // As the next start does, the records of the files that a killed move had moved follow them.
  void CheckEveryFile() {
    seen_.movesLeft += files_.Exists(kMovesNote);
    FileOps_FinishInterruptedMoves();
    CloseCaches();
    CheckDatabase();
    CheckCaches();
    CheckListedFiles();
    CheckAndTidyTaggedFile();
  }

  std::string listPath_;
  // How often a kill left the states that only a kill can leave.
  struct {
    int stranded = 0;    // The wave file under its "-old" name only.
    int leftBeside = 0;  // Its "-new" or "-old" file beside it.
    int movesLeft = 0;   // A move of several files midway, to be finished.
  } seen_;
};

TEST_F(KilledWriter, LeavesEveryFileWholeAndKeepsWhatWasSaved) {
  const int runs = KillAtRandomMoments(kWorkerProgram, files_.Path(),
                                       [this](const WorkerProgress&) { CheckEveryFile(); });
  std::printf(
      "Of %d kills, %d stranded the wave file, %d left a file beside it, %d left a move "
      "midway.\n",
      runs, seen_.stranded, seen_.leftBeside, seen_.movesLeft);
}

}  // namespace
