/*
 * Stands in for the host and the module's earlier state, so that library code runs in a test
 * process on plain files in a test folder. The fixture's constructor first clears the library's
 * globals, then points the host functions at small local versions; opening a preview source parses
 * a text file of tags instead of real audio. The helpers build databases, scans and listed files
 * through the library's own calls, and read results back from disk. Caches outlive a single call,
 * so the destructor closes them while the test folder exists.
 */
#include "tests/library/library_fixture.h"

#include <shlobj.h>

#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "foundation/format.h"
#include "foundation/module_window.h"
#include "foundation/number_text.h"
#include "foundation/utf8_files.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "host_api/pcm_source.h"
#include "library/current_search.h"
#include "library/database.h"
#include "library/kept_list_updates.h"
#include "library/library_options.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"
#include "library/store_changes.h"
#include "library/user_columns.h"

namespace {

// A media source whose properties are the key=text lines of a small file. Getters parse the tag
// when called, so after WriteTags they answer from the new values.
class TextSource final : public PCM_source {
 public:
  explicit TextSource(const char* path) : path_(path) {
    std::istringstream lines(ReadWholeFile(path));
    // The key ends at the first '=', so the text may itself hold one: "note=a=b" gives note the
    // text "a=b". A repeated key keeps its last text.
    for (std::string key, text; getline(lines, key, '=') && getline(lines, text);)
      tags_[key] = text;
  }

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  const char* KindName() override { return Tag("kind").c_str(); }
  int ChannelCount() override { return ParseInt(Tag("channels")); }
  double SampleRateHz() override { return ParseDouble(Tag("rate")); }
  double LengthSeconds() override { return ParseDouble(Tag("seconds")); }
  int SampleBits() override { return ParseInt(Tag("bits")); }
  // The tag holds a thousand times the value returned: PREFPOS=1500 gives 1.5.
  double AuxValue() override { return ParseDouble(Tag("PREFPOS")) / 1000; }

  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    switch (code) {
      // Returns 1 even for an absent tag, which copies out as empty text. The third argument
      // carries the size of the buffer itself, not a pointer to it.
      case SourceRequest::GetMetadata:
        YVK_CopyStringBounded(static_cast<char*>(second), Tag(static_cast<char*>(first)),
                              static_cast<int>(RequestValueOf(third)));
        return 1;
      case SourceRequest::GetBitrate:
        *static_cast<double*>(first) = ParseDouble(Tag("bitrate"));
        return 1;
      case SourceRequest::GetUsedMidiChannels:
        *static_cast<int32_t*>(first) = ParseInt(Tag("mask"));
        return 1;
      case SourceRequest::EnumMetadata:
        return Enumerate(RequestValueOf(first), static_cast<const char**>(second),
                         static_cast<const char**>(third));
      case SourceRequest::WriteTags:
        return WriteTags(static_cast<char*>(first), static_cast<char**>(second));
      default:
        return 0;
    }
  }

  PCM_source* Clone() override { return nullptr; }
  int IsReady() override { return 1; }
  int AuxSetter(void*) override { return 0; }
  int ShowSourceProperties(void*) override { return 0; }
  void ReadBlock(SourceBlockRequest*) override {}
  void ReadPeaks(PeakBlockRequest*) override {}
  void AuxInput(int32_t) override {}
  int AuxExchange(int32_t, int32_t) override { return 0; }
  void PeakPrepReset(bool) override {}
  int PeakPrepStart() override { return 0; }
  int PeakPrepStep() override { return 0; }
  void PeakPrepFinish() override {}

 private:
  // Returns a reference to the stored text or to a static empty one, never to a temporary, because
  // KindName and Enumerate hand out its c_str().
  const std::string& Tag(const std::string& key) const {
    static const std::string none;
    return tags_.contains(key) ? tags_.at(key) : none;
  }

  int Enumerate(size_t index, const char** key, const char** text) const {
    // Callers count up from 0 until this returns 0. The map gives the tags in key order, not in
    // file order.
    if (index >= tags_.size()) return 0;
    *key = std::next(tags_.begin(), index)->first.c_str();
    *text = Tag(*key).c_str();
    return 1;
  }

  // The list is flat and ends with a null key: {"a", "1", "b", "2", null} sets two tags. Tags it
  // doesn't name keep their text.
  int WriteTags(const char* newPath, char** list) {
    for (; *list; list += 2) tags_[list[0]] = list[1];
    // Erased after the merge, so neither the old text nor the new one reaches the file.
    tags_.erase(gHost.unwritableKey);
    std::string contents;
    for (const auto& [key, text] : tags_) contents += key + '=' + text + '\n';
    // Unless the result is WroteInPlace, the source's own file stays untouched and the contents go
    // to the new path.
    const std::string written = gHost.writeResult == TagWriteResult::WroteInPlace ? path_ : newPath;
    WriteWholeFile(written, contents);
    if (gHost.wroteTags) gHost.wroteTags(written);
    return static_cast<int>(gHost.writeResult);
  }

  std::string path_;
  std::map<std::string, std::string> tags_;
};

// The host functions are plain pointers, so the lambda behind GetResourcePath can't capture; the
// folder's text must live here.
std::string gResourceFolder;

// The library keeps its state in globals, as the one window of the module does. Each test starts
// from what a freshly loaded module has, whatever ran before it in the process.
void ForgetEarlierTests() {
// Expands once for each host function, so that no pointer set by an earlier test is left.
#define FORGET_HOST_FUNCTION(need, result, name, parameters) name = nullptr;
  HOST_FUNCTIONS(FORGET_HOST_FUNCTION)
#undef FORGET_HOST_FUNCTION
  gHost = {};
  gExplorer = {};
  gMainWindow = nullptr;
  gDisplayFlags = {};
  gSearchFlags = kDefaultSearchFlags;
  gSearchTagMask = kSearchAllTags;
  gSearchOtherFlags = {};
  gProjectPreviewFlags = {};
  gUserColumns.clear();
  gTempMarks.Clear();
  gKeptListUpdates = {};
  gScanQueue.clear();
  Search_DeleteFilter();
  MediaDB_DropLastSearch();
  gLastSearchStale = false;
}

// The module fetches the host's metadata readers once in a process, so the one that it fetches
// passes each request on to the reader of the test that runs.
PCM_source* WaveMetadataReader(const char* path) {
  return gHost.waveMetadataReader ? gHost.waveMetadataReader(path) : nullptr;
}

}  // namespace

LibraryTest::LibraryTest() {
  // Must come first, since it nulls the host functions that the lines below set.
  ForgetEarlierTests();
  gModule = GetModuleHandleA(nullptr);
  gResourceFolder = files_.MakeFolder("home");
  GetResourcePath = [] { return gResourceFolder.c_str(); };
  GetMainHwnd = []() -> HWND { return nullptr; };
  ProjectCreateFileRead = host::OpenLineReader;
  ProjectCreateFileWrite = host::CreateLineWriter;
  file_exists = [](const char* path) -> int {
    const std::optional<FileStatus> status = YVK_StatUTF8(path);
    return status && !status->IsFolder();
  };
  PCM_Source_CreateForPreview = [](const char* path, int) -> PCM_source* {
    ++gHost.sourcesOpened;
    // The hook is cleared before it is called, so it runs once even if it opens a source itself.
    // It runs before the file is read, so a change it makes to the file is seen.
    if (const auto hook = std::exchange(gHost.whileOpeningSource, nullptr)) hook();
    try {
      return new TextSource(path);
    } catch (const std::runtime_error&) {
      return nullptr;  // Missing, or held by another program.
    }
  };
  SetMediaInstancesOnOffline = [](const char*, int online) {
    gHost.offlineCalls.push_back(online ? "online" : "offline");
  };
  plugin_getapi = [](const char* name) -> void* {
    return std::string_view(name) == "wave__createMetadataSource"
               ? reinterpret_cast<void*>(WaveMetadataReader)
               : nullptr;
  };
}

LibraryTest::~LibraryTest() {
  ScanJob::End();
  // Into this test's folder while it is still there, and out of the next test's sight.
  CloseCaches();
}

std::string LibraryTest::AddDatabase(const std::string& name, std::string_view lines) {
  // The shortcut holds the bare file name, while the returned path is the full one.
  gExplorer.shortcuts.push_back({name, name + kListFileExtension});
  return files_.Write("home/MediaDB/" + name + kListFileExtension, lines);
}

std::string LibraryTest::ScanIntoDatabase(std::string_view folder) {
  MediaDB_CreateDatabase("Scanned", files_.Path(folder));
  RunScanToEnd();
  // Relies on the new database's shortcut being the last in the list.
  return MediaDB_ResolveListPath(gExplorer.shortcuts.back().target).value();
}

ListContent LibraryTest::ReadDatabase(const std::string& listPath) {
  ListContent content;
  EXPECT_TRUE(MediaDB_ReadListFile(listPath, &content.entries, &content.rootPaths));
  return content;
}

MediaListEntry& LibraryTest::ListFile(const std::string& path) {
  const FileStatus status = YVK_StatUTF8(path.c_str()).value();
  const auto entry = MakeRef<MediaListEntry>(FilePart(path), MediaInfo_GetFileKind(path));
  entry->size = status.size;
  entry->modifiedTime = status.modifiedTime;
  // The view has one folder and the entry only a file name, so files listed in one test must share
  // a folder.
  gExplorer.view.path = FolderPart(path);
  gExplorer.view.entries.push_back(entry);
  return *entry;
}

RefPtr<MediaInfoRecord> LibraryTest::LookUp(const std::string& path) {
  const FileStatus status = YVK_StatUTF8(path.c_str()).value();
  return MediaInfo_GetForFile(path, InfoLookup::CacheOrFile, nullptr, status.size,
                              status.modifiedTime);
}

void LibraryTest::CloseCaches() {
  // Each path names a different folder, Q:\0, Q:\1 and so on, as many as may be open at once,
  // which pushes out the test's own caches.
  for (size_t i = 0; i < kMaxOpenCaches; ++i) MetaCache_Open(Format("Q:\\%zu\\a.wav", i));
}

std::string LibraryTest::SavedInCache(const std::string& path) {
  // A fresh cache object reads the disk, so a change held only in an open cache doesn't show.
  MetadataCache saved(FolderPart(path));
  saved.Load();
  const MetadataCacheEntry* const entry = saved.FindEntry(FilePart(path));
  return entry ? Describe(entry->record) : "absent";
}

void LibraryTest::RunScanToEnd() {
  const ULONGLONG deadline = GetTickCount64() + 60'000;
  // The dialog is checked before each wait, because GetMessageA would block once the scan is over
  // and no message comes.
  for (MSG message;
       gScanDialog && GetTickCount64() < deadline && GetMessageA(&message, nullptr, 0, 0);) {
    DispatchMessageA(&message);
  }
  ASSERT_FALSE(gScanDialog) << "the scan does not end";
}

bool RereadDroppingEdits(ListedLocation& view, MediaListEntry& entry) {
  const std::string path = view.FullPathOf(entry);
  std::optional<RefPtr<MediaInfoRecord>> read = MediaInfo_TryReadFile(path);
  // Leaves the entry and the database as they were when the file can't be read.
  if (!read) return false;
  RefPtr<MediaInfoRecord> fresh = std::move(*read);
  MediaInfo_CarryFlags(entry.info.get(), fresh);
  MediaInfo_CarryMeasurements(entry.info.get(), fresh);
  // Must run while the entry still holds its old record, which the next line replaces.
  view.KeepBaseOf(entry);
  entry.info = std::move(fresh);
  MediaDB_CacheAndSaveChanges(view, {{path, RefPtr(&entry)}});
  return true;
}

Drop::Drop(const Texts& paths) {
  std::string names;
  for (const std::string& path : paths) names += path + '\0';
  // GHND zeroes the block, so the extra byte is the null that closes the list, and fWide stays 0,
  // marking the names as single-byte text. Two names of 5 characters take 6 + 6 + 1 bytes after
  // the header.
  block_.reset(GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() + 1));
  const LockedGlobal bytes(block_.get());
  bytes.Get<DROPFILES>()->pFiles = sizeof(DROPFILES);
  std::memcpy(bytes.Get<DROPFILES>() + 1, names.data(), names.size());
}
