// What the library writes when the disk fills up at each line in turn: every file is left whole,
// with its old or its new contents, and nothing is left beside it.
#include <climits>
#include <filesystem>
#include <map>

#include "foundation/format.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/file_rename.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"

namespace {

// Lines the disk still takes, across all files. A full disk stays full.
int gLinesThatFit = INT_MAX;
int gLinesWritten = 0;

// The host's writer on a disk that fills up: the lines that do not fit are lost, as the host's
// own writer loses them, and closing tells of it.
class FillingDiskWriter final : public LineWriter {
 public:
  explicit FillingDiskWriter(LineWriter* file) : file_(file) {}

  void Destroy() override { delete this; }
  void WriteFormattedLine(const char* format, va_list arguments) override {
    if (Fits()) file_->WriteFormattedLine(format, arguments);
  }
  void WriteRawLine(const char* text, size_t length) override {
    if (Fits()) file_->WriteRawLine(text, length);
  }
  bool Close() override { return file_->Close() && !full_; }

 private:
  bool Fits() {
    ++gLinesWritten;
    full_ = full_ || gLinesWritten > gLinesThatFit;
    return !full_;
  }

  LineWriterPtr file_;
  bool full_ = false;
};

using Snapshot = std::map<std::string, std::string>;

LineWriter* CreateOnFillingDisk(const char* path) {
  LineWriter* const file = host::CreateLineWriter(path);
  return file ? new FillingDiskWriter(file) : nullptr;
}

LineWriter* CreateNothing(const char*) {
  return nullptr;
}

constexpr int kListedFiles = 6;

class FullDisk : public LibraryTest {
 public:
  FullDisk() {
    ProjectCreateFileWrite = CreateOnFillingDisk;
    std::string lines = "PATH \"" + files_.Path("media") + "\"\n";
    for (int i = 0; i < kListedFiles; ++i) {
      media_.push_back(files_.Write(Format("media/%02d.wav", i), "TITLE=Sound\n"));
      lines += "FILE \"" + media_.back() + "\" 12 0 1 0\nDATA t:Sound\n";
    }
    shown_ = AddDatabase("shown", lines);
    AddDatabase("other", lines);
    // The user's favourite and edit, saved in both databases and in the folder's cache.
    Show(shown_);
    MediaDB_ToggleFavorites(gExplorer.view, {gExplorer.view.entries[0]}, 1);
    EditListed(1, "Mine");
    CloseCaches();
  }

  ~FullDisk() override { Restore({}); }

  static void Show(const std::string& listPath) {
    const ListContent content = ReadDatabase(listPath);
    gExplorer.view.path = FilePart(listPath);
    gExplorer.view.entries = content.entries;
    gExplorer.view.rootPaths = content.rootPaths;
  }

  static void Edit(MediaListEntry& entry, const std::string& path, const char* title) {
    MediaInfo_EnsureRecord(entry.info).SetField(MetadataField::Title, title, true);
    MediaDB_StoreChangedEntries(gExplorer.view, {{path, RefPtr(&entry)}});
  }

  void EditListed(size_t index, const char* title) const {
    Edit(*gExplorer.view.entries.at(index), media_.at(index), title);
  }

  Snapshot Take() const {
    Snapshot files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(files_.Path())) {
      if (item.is_regular_file()) files[item.path().string()] = ReadWholeFile(item.path().string());
    }
    return files;
  }

  // Forgets what the library holds in memory, without letting it reach the disk.
  void Restore(const Snapshot& files) const {
    gLinesThatFit = 0;
    CloseCaches();
    gLinesThatFit = INT_MAX;
    const Snapshot now = Take();
    for (const auto& [path, contents] : now) {
      if (!files.contains(path)) std::filesystem::remove(path);
    }
    for (const auto& [path, contents] : files) {
      if (const auto found = now.find(path); found != now.end() && found->second == contents)
        continue;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      WriteWholeFile(path, contents);
    }
  }

  // Runs `change` once on a disk with room, then from the same start on a disk that has no room
  // for a writer, or fills up after each number of lines in turn.
  void ExpectEachFileOldOrNew(const std::function<void()>& change) {
    const Snapshot before = Take();
    gLinesWritten = 0;
    change();
    const int lines = gLinesWritten;
    const Snapshot after = Take();
    ASSERT_TRUE(before != after) << "the change changes nothing";

    for (int fit = -1; fit < lines; ++fit) {
      Restore(before);
      ProjectCreateFileWrite = fit < 0 ? CreateNothing : CreateOnFillingDisk;
      gLinesThatFit = std::max(fit, 0);
      change();
      gLinesThatFit = INT_MAX;
      ProjectCreateFileWrite = CreateOnFillingDisk;
      ExpectOldOrNew(before, after, Take(), Format("with room for %d of %d lines", fit, lines));
    }
  }

  static void ExpectOldOrNew(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                             const std::string& context) {
    const auto holds = [](const Snapshot& files, const std::string& path,
                          const std::string* contents) {
      const auto found = files.find(path);
      return found == files.end() ? !contents : contents && found->second == *contents;
    };
    for (const auto& [path, contents] : now) {
      EXPECT_TRUE(holds(before, path, &contents) || holds(after, path, &contents))
          << path << " " << context;
    }
    for (const auto& [path, contents] : before) {
      const bool kept = now.contains(path);
      EXPECT_TRUE(kept || holds(after, path, nullptr)) << path << " " << context;
    }
  }

  std::vector<std::string> media_;
  std::string shown_;
};

// Shown, the database is written whole; from a folder view, every database is updated.
TEST_F(FullDisk, AnEditLeavesAListFileAsItWasWhenTheWriterFailsAfterTenLines) {
  const std::string before = ReadWholeFile(shown_);
  Show(shown_);
  gLinesThatFit = 10;
  EditListed(2, "New");
  EXPECT_EQ(ReadWholeFile(shown_), before);

  gLinesWritten = 0;
  Edit(ListFile(media_[3]), media_[3], "New");
  EXPECT_GT(gLinesWritten, 10);
  EXPECT_EQ(ReadWholeFile(shown_), before);
}

TEST_F(FullDisk, EveryChangeLeavesEachFileOldOrNew) {
  const struct {
    const char* name;
    std::function<void(FullDisk&)> change;
  } kChanges[] = {
      {"an edit in a database view",
       [](FullDisk& test) {
         Show(test.shown_);
         test.EditListed(3, "New");
       }},
      {"an edit in a folder view",
       [](FullDisk& test) { Edit(ListFile(test.media_[4]), test.media_[4], "New"); }},
      {"a favourite",
       [](FullDisk& test) {
         Show(test.shown_);
         MediaDB_ToggleFavorites(gExplorer.view, {gExplorer.view.entries[5]}, 1);
       }},
      {"a rename",
       [](FullDisk& test) {
         const std::string moved = test.media_[0] + ".moved";
         FileOps_MoveWithCompanions(test.media_[0], moved, true);
         FileOps_RecordMoves({{test.media_[0], moved}});
       }},
      {"a database written whole",
       [](FullDisk& test) {
         Show(test.shown_);
         gExplorer.view.entries.pop_back();
         MediaDB_WriteListFile(test.shown_, gExplorer.view.entries, gExplorer.view.rootPaths);
       }},
  };
  for (const auto& [name, change] : kChanges) {
    SCOPED_TRACE(name);
    const Snapshot start = Take();
    ExpectEachFileOldOrNew([&] { change(*this); });
    Restore(start);
  }
}

}  // namespace
