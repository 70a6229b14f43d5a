// A host for the library's tests on real files. Its "media files" are lines of KEY=value, which its
// sources answer as tags.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "host_api/source_requests.h"
#include "library/list_format.h"
#include "library/listed_location.h"
#include "tests/library/describe.h"
#include "tests/library/fake_explorer.h"
#include "tests/support/held_file.h"
#include "tests/support/temp_folder.h"

struct FakeHost {
  int sourcesOpened = 0;
  std::function<void()> whileOpeningSource;
  TagWriteResult writeResult = TagWriteResult::WroteNewFile;
  std::string unwritableKey;
  // Told of each file that a source's tag write made.
  std::function<void(const std::string& path)> wroteTags;
  Texts offlineCalls;
  // What the host's reader of wave files' metadata gives; none without it.
  MetadataSourceFactory* waveMetadataReader = nullptr;
};

inline FakeHost gHost;

class LibraryTest : public testing::Test {
 protected:
  LibraryTest();
  ~LibraryTest() override;

  // A database of the shortcut list; returns its list file's path.
  std::string AddDatabase(const std::string& name, std::string_view lines);
  // One whose root is this folder of the test, scanned.
  std::string ScanIntoDatabase(std::string_view folder);
  static ListContent ReadDatabase(const std::string& listPath);

  // Shows the file's folder in the view and adds an entry for it that was not looked up yet.
  static MediaListEntry& ListFile(const std::string& path);
  // Metadata as a caller gets it who knows the file's size and time.
  static RefPtr<MediaInfoRecord> LookUp(const std::string& path);
  // Pushes every cache out of memory.
  static void CloseCaches();
  // What the cache file says, changes in memory aside.
  static std::string SavedInCache(const std::string& path);

  static void RunScanToEnd();

  TempFolder files_;
};

// As "Re-read metadata from media" does in a view when the user lets the edits go: the file's own
// values, with its flags and measurements, and no edits or user values. False, changing nothing,
// when the file cannot be read.
bool RereadDroppingEdits(ListedLocation& view, MediaListEntry& entry);

class Drop {
 public:
  explicit Drop(const Texts& paths);
  operator HDROP() const { return static_cast<HDROP>(block_.get()); }

 private:
  UniqueGlobal block_;
};
