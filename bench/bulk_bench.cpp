// What a database of half a million files takes in memory, and how the operations on all of its
// entries compare with the same on a tenth of them.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <vector>

#include "bench/sample_database.h"
#include "host/line_files.h"
#include "host_api/host_functions.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/moved_records.h"
#include "library/scan_task.h"
#include "tests/library/fake_explorer.h"
#include "tests/support/temp_folder.h"

namespace {

// The larger of the two sizes. main reports the memory of this many entries, then times the same
// operations on a tenth of them and on all. Work that grows in step with the entries gives a ratio
// near 10, and a sort, which grows with n log n, about 12, so both stay under the printed 13.
constexpr int kEntries = 500'000;

struct Timing {
  const char* operation;
  double milliseconds;
};

double WorkingSetMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize / 1e6;
}

// As if read from a list file: the records hold no spare room.
void ReportMemory() {
  // The working set covers the whole process, so only the difference from this starting value
  // counts, taken while the entries are still alive.
  const double before = WorkingSetMegabytes();
  const EntryList entries = MakeSampleDatabase(kEntries);
  for (const auto& entry : entries) {
    entry->info->SetUserField("Mood", "dark and slow", true);
    entry->info = entry->info->Clone();
  }
  std::printf("%d entries with a user value, %zu bits: %.0f MB (at most 300 at 32 bits)\n",
              kEntries, sizeof(void*) * 8, WorkingSetMegabytes() - before);
}

// Runs a whole scan on the calling thread: Finish comes only after Step has brought the task to
// its end.
void RunTask(const std::string& listPath, const EntryList& entries, ScanModes mode) {
  ScanTask task(listPath, {{}, entries}, {}, mode);
  while (!task.IsDone()) task.Step();
  task.Finish();
}

std::vector<Timing> TimeOperations(int count) {
  const TempFolder folder;
  // The hook set below stays installed after this function returns and hands out a pointer into
  // this string, so the string must outlive the call. A lambda without captures can reach it only
  // because it is static.
  static std::string home;
  home = folder.Path();
  GetResourcePath = [] { return home.c_str(); };

  const std::string list = folder.Path("db.TervoxFileList");
  ListedLocation& view = gExplorer.view;
  view.path = list;
  gExplorer.shortcuts = {{"db", list}};
  MediaDB_WriteListFile(list, MakeSampleDatabase(count), {});

  std::vector<Timing> timings;
  // Each operation runs once, as most of them change what the next one works on. "read" has to
  // come first, since it fills view.entries for all the others.
  const auto time = [&](const char* operation, auto work) {
    timings.push_back({operation, TimeOf(1, work)});
  };
  time("read", [&] { MediaDB_ReadListFile(list, &view.entries, nullptr); });
  time("write", [&] { MediaDB_WriteListFile(list, view.entries, {}); });

  PathRenames moves;
  for (const auto& entry : view.entries) {
    // Swaps the first character of the path, the drive letter: "D:\Sounds\x.wav" becomes
    // "E:\Sounds\x.wav".
    moves[entry->path.Get()] = std::string("E") + (entry->path.Get() + 1);
  }
  time("mark all", [&] { FileOps_ToggleTempMarks(view, view.entries, true); });
  time("favorite all", [&] { MediaDB_ToggleFavorites(view, view.entries, 1); });
  time("record moves of all", [&] { FileOps_MoveRecordsAndMarks(moves); });
  time("scan, sort and write", [&] { RunTask(list, view.entries, ScanMode::CompleteNew); });
  time("remove all as missing", [&] {
    RunTask(list, view.entries, {ScanMode::RemoveMissing, ScanMode::CheckOnly});
  });

  // The view and the marks are global, so they are emptied here for the next call with another
  // count.
  view = {};
  gTempMarks.Clear();
  return timings;
}

}  // namespace

int main() {
  ProjectCreateFileRead = host::OpenLineReader;
  ProjectCreateFileWrite = host::CreateLineWriter;
  // No path exists for this program, so the scan that removes missing files finds every entry
  // gone.
  file_exists = [](const char*) { return 0; };

  ReportMemory();
  std::fflush(stdout);
  const std::vector<Timing> small = TimeOperations(kEntries / 10);
  const std::vector<Timing> large = TimeOperations(kEntries);
  // Both calls time the same operations in the same order, so one index finds the matching pair.
  for (size_t i = 0; i < large.size(); ++i) {
    std::printf("%-22s %6.0f ms   a tenth %5.0f ms   ratio %4.1f (at most 13)\n",
                large[i].operation, large[i].milliseconds, small[i].milliseconds,
                large[i].milliseconds / small[i].milliseconds);
  }
}
