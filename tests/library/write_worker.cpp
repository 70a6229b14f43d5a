// Writes the library's files over and over until it is killed: each generation writes the
// database whole, edits it from a database view and from a folder view, sets the favourites again,
// writes a title back into a real wave file and moves some files to the other folder.
#include "tests/library/write_worker.h"

#include <cstdlib>
#include <string>

#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "host/function_table.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/file_moves.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "library/metadata_write.h"
#include "library/store_changes.h"
#include "tests/library/fake_explorer.h"

namespace {

WorkerProgress* gProgress = nullptr;

// The test reads the count from its own process while this one runs, hence the interlocked
// increment. gProgress must be set before the first call.
void Step() {
  InterlockedIncrement(&gProgress->steps);
}

// The host's own writer, telling the progress of every line.
class CountingWriter final : public LineWriter {
 public:
  explicit CountingWriter(LineWriter* file) : file_(file) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  // The step comes after the line, so a kill aimed at it falls once the line has been handed to
  // the host's writer.
  void WriteFormattedLine(const char* format, va_list arguments) override {
    file_->WriteFormattedLine(format, arguments);
    Step();
  }
  void WriteRawLine(const char* text, size_t length) override {
    file_->WriteRawLine(text, length);
    Step();
  }
  bool Close() override { return file_->Close(); }

 private:
  LineWriterPtr file_;
};

// Fills the module's host function pointers from the reference host's table; an empty table entry
// leaves its pointer alone. The file functions are assigned after that, so that no table entry
// replaces them.
void UseReferenceHost(const std::string& home) {
  static host::FunctionTable table;
  host::AddAudioFunctions(table);
#define TAKE_FROM_TABLE(need, result, name, parameters) \
  if (table.name) ::name = table.name;
  HOST_FUNCTIONS(TAKE_FROM_TABLE)
#undef TAKE_FROM_TABLE

  static const std::string resourceFolder = home;
  // The lambda captures nothing, as a plain function pointer requires, so the folder is static.
  // That also keeps the returned pointer valid.
  GetResourcePath = [] { return resourceFolder.c_str(); };
  file_exists = [](const char* path) -> int {
    const std::optional<FileStatus> status = YVK_StatUTF8(path);
    return status && !status->IsFolder();
  };
  ProjectCreateFileRead = host::OpenLineReader;
  ProjectCreateFileWrite = [](const char* path) -> LineWriter* {
    LineWriter* const file = host::CreateLineWriter(path);
    // A failed open stays null for the caller to see; a wrapper around null would look like an
    // open file.
    return file ? new CountingWriter(file) : nullptr;
  };
}

// The stages work through gExplorer.view, as the module's own code finds it there. Each stage sets
// the view up anew, so none relies on what the one before left in it.
class Worker {
 public:
  explicit Worker(std::string folder) : folder_(std::move(folder)) {
    gExplorer.shortcuts = {{"Worked", kDatabase}};
  }

  // Both edit indexes stay below kFirstMovingFile, so they miss the files that change folders. The
  // title's length goes round in threes: generation 6 adds no padding, 7 adds 3000 characters and
  // 8 adds 6000.
  void WriteGeneration(int generation) {
    ShowDatabase();
    for (const RefPtr<MediaListEntry>& entry : gExplorer.view.entries) {
      Record(*entry).SetField(MetadataField::Comment, Format("generation %d", generation), true);
    }
    MediaDB_WriteListFile(listPath_, gExplorer.view.entries, gExplorer.view.rootPaths);
    Step();

    EditInDatabaseView(generation % kFirstMovingFile, Format("database edit %d", generation));
    EditInFolderView((generation + 1) % kFirstMovingFile, Format("folder edit %d", generation));
    SetFavoritesAgain();
    // A title that grows past its room makes the host write a new file rather than patch the old.
    WriteTitleBack(Format("take %d ", generation) + std::string(generation % 3 * 3000, 't'));
    MoveToTheOtherFolder();
  }

 private:
  static MediaInfoRecord& Record(MediaListEntry& entry) {
    return MediaInfo_EnsureRecord(entry.info);
  }

  // Starts from an empty location, so entries of the last view do not mix with those read from the
  // list file.
  void ShowDatabase() {
    gExplorer.view = ListedLocation();
    gExplorer.view.path = kDatabase;
    MediaDB_ReadListFile(listPath_, &gExplorer.view.entries, &gExplorer.view.rootPaths);
    Step();
  }

  void EditInDatabaseView(int index, const std::string& title) {
    ShowDatabase();
    // Throws if the list has lost entries, which ends the worker by itself; KillWhen reports that
    // as a failure.
    const RefPtr<MediaListEntry> entry = gExplorer.view.entries.at(index);
    Record(*entry).SetField(MetadataField::Title, title, true);
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{entry->path.Get(), entry}});
    Step();
  }

  // The folder's entry knows what the database knows of the file.
  void EditInFolderView(int index, const std::string& title) {
    ShowDatabase();
    const RefPtr<MediaListEntry> listed = gExplorer.view.entries.at(index);
    const std::string path = listed->path.Get();
    const auto entry = MakeRef<MediaListEntry>(FilePart(path), MediaInfo_GetFileKind(path));
    // A copy, so that the title set below does not reach the record of the database's entry. An
    // entry without a record passes on null.
    entry->info = listed->info ? listed->info->Clone() : nullptr;
    Record(*entry).SetField(MetadataField::Title, title, true);
    ShowFolder("media", {entry});
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{path, entry}});
    Step();
  }

  void SetFavoritesAgain() {
    ShowDatabase();
    EntryList favorites;
    for (int i = 0; i < kListedFiles; ++i) {
      // Takes the entry's place in the list for the file's number, so the list must keep its order
      // and hold at least kListedFiles entries.
      if (IsSavedFavorite(i)) favorites.push_back(gExplorer.view.entries.at(i));
    }
    MediaDB_ToggleFavorites(gExplorer.view, favorites, MediaInfoRecord::kFavorite);
    Step();
  }

  // The entry carries only a file name, so the write gets the folder from the view. What the write
  // puts into `changed` is then saved to the database; the step between lets a kill fall when the
  // media file is written but the database is not.
  void WriteTitleBack(const std::string& title) {
    const auto entry = MakeRef<MediaListEntry>(kTaggedFile, MediaFileKind::Media);
    Record(*entry).SetField(MetadataField::Title, title, true);
    ShowFolder("media", {entry});
    ChangedEntries changed;
    std::string errors;
    MetaWrite_WriteEntry(*entry, gExplorer.view.path, changed, errors);
    Step();
    MediaDB_CacheAndSaveChanges(gExplorer.view, changed);
    Step();
  }

  void MoveToTheOtherFolder() {
    {
      FileMoves moves;
      for (int i = kFirstMovingFile; i < kListedFiles; ++i) {
        const std::string name = ListedName(i);
        std::string from = JoinPath(folder_, JoinPath("media", name));
        std::string to = JoinPath(folder_, JoinPath("elsewhere", name));
        // Each file's direction is chosen by where it lies now. If a kill left one file in
        // "elsewhere" and the next in "media", the first goes back and the second goes over.
        if (!file_exists(from.c_str())) std::swap(from, to);
        moves.Move(from, to);
        Step();
      }
    }
    // Counted after the block, so that `moves` has been destroyed by then, with whatever its
    // destructor does.
    Step();
  }

  void ShowFolder(const char* name, EntryList entries) const {
    gExplorer.view = ListedLocation();
    gExplorer.view.path = JoinPath(folder_, name);
    gExplorer.view.entries = std::move(entries);
  }

  std::string folder_;
  // Initialised before the constructor's body runs, thus before the shortcut is registered.
  std::string listPath_ = MediaDB_ResolveListPath(kDatabase).value();
};

}  // namespace

int main(int argc, char** argv) {
  constexpr int kUsage = 2;
  if (argc != 4) return kUsage;
  const std::string folder = argv[1];
  // Must precede the Worker, whose moves call file_exists.
  UseReferenceHost(JoinPath(folder, "home"));
  YVK_CreateDirectoryUTF8(JoinPath(folder, "elsewhere").c_str());

  // Must precede any written line, as CountingWriter counts through this pointer.
  gProgress = OpenWorkerProgress(argv[2]);
  if (!gProgress) return kUsage;

  Worker worker(folder);
  WriteGenerations(*gProgress, std::atoi(argv[3]),
                   [&](int generation) { worker.WriteGeneration(generation); });
}
