// The window's commands on every entry of a large database, through the real module in the
// reference host: a list file of half a million files, each with one user value, is opened, all of
// it is selected and marked, and then every file is removed as missing, since none exists. Each
// size runs in a process of its own, as a module is loaded once per process; the costs at 500,000
// entries are compared with those at 50,000.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/wide_text.h"
#include "host_api/commands.h"
#include "host_api/window_ids.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"
#include "tests/support/this_program.h"

namespace {

constexpr int kLargeCount = 500'000;
constexpr int kSmallCount = kLargeCount / 10;
constexpr double kMostRatio = 13;
constexpr auto kDeadline = std::chrono::minutes(5);
// A measuring process waits at most kDeadline for each of its three steps.
constexpr auto kLongestMeasurement = 3 * kDeadline;
constexpr char kTreeLabel[] = "DB: bench";

using Clock = std::chrono::steady_clock;

struct Timings {
  double open = 0;
  double mark = 0;
  double removeMissing = 0;
};

// None of these files exists, nor their folders.
std::string ListText(const std::string& folder, int count) {
  std::string text = "PATH \"" + folder + "\"\n";
  text.reserve(static_cast<size_t>(count) * 120);
  for (int i = 0; i < count; ++i) {
    const std::string name =
        folder + "\\pack " + std::to_string(i % 97) + "\\take " + std::to_string(i) + ".wav";
    text += "FILE \"" + name + "\" " + std::to_string(40'000 + i) + " 0 1703851200 0\n";
    text += "DATA t:\"Take " + std::to_string(i) + "\" p:120\n";
    text += "USER ID3:TSRC ISRC-" + std::to_string(i) + " 1\n";
  }
  return text;
}

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

HTREEITEM RootLabelled(HWND tree, const std::string& label) {
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
    char text[256] = "";
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = text;
    request.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
    if (text == label) return item;
  }
  return nullptr;
}

bool OnlyPathLines(const std::string& text) {
  for (size_t line = 0; line < text.size();) {
    if (text.compare(line, 5, "PATH ") != 0) return false;
    line = text.find('\n', line);
    if (line != std::string::npos) ++line;
  }
  return true;
}

void Fail(const char* what) {
  std::fprintf(stderr, "window_bulk_bench: %s\n", what);
  std::exit(1);
}

// Loads the module on a database of `count` files and times the three steps.
Timings Measure(int count) {
  test::TestHost host({.settings = {{"visible", "1"}, {"docked", "0"}}});
  const std::string list = host.Home().Path("MediaDB/bench.TervoxFileList");
  // The folder the database was scanned from is there, so its files count as deleted, not as out
  // of reach on a disk that is not in its drive.
  const std::string scanned = host.Home().MakeFolder("scanned");
  host.Home().Write("MediaDB/bench.TervoxFileList", ListText(scanned, count));
  // The tree lists the database by itself, as one that no shortcut names.
  host.SetSetting("lastdir", list);

  Timings timings;
  HWND fileList = nullptr;
  timings.open = MillisecondsOf([&] {
    if (!host.Load()) Fail("the module did not load");
    if (!host.PumpUntil(
            [&] {
              fileList = GetDlgItem(host.ModuleWindow(), Id(Control::FileList));
              return fileList && ListView_GetItemCount(fileList) == count;
            },
            kDeadline)) {
      Fail("the database did not open");
    }
  });

  const HWND window = host.ModuleWindow();
  const HWND tree = GetDlgItem(window, Id(Control::FolderTree));
  const HTREEITEM database = RootLabelled(tree, kTreeLabel);
  if (!database) Fail("the database is not in the tree");
  TreeView_SelectItem(tree, database);
  ListView_SetItemState(fileList, -1, LVIS_SELECTED, LVIS_SELECTED);
  host.Pump();

  timings.mark = MillisecondsOf([&] {
    SendMessageW(window, WM_COMMAND, Id(Command::SetTempMark), 0);
    UpdateWindow(fileList);
  });

  timings.removeMissing = MillisecondsOf([&] {
    SendMessageW(window, WM_COMMAND, Id(Command::RemoveMissing), 0);
    const auto small = [&] {
      std::error_code none;
      return std::filesystem::file_size(Widen(list), none) < 4096;
    };
    if (!host.PumpUntil(small, kDeadline)) Fail("the missing files were not removed");
  });
  if (!OnlyPathLines(ReadWholeFile(list))) Fail("the list holds more than its PATH lines");

  if (host.Unload() != 0) Fail("the unload failed");
  return timings;
}

// Runs this program again for one size and reads what it measured.
Timings MeasureInChild(int count) {
  const TempFolder folder;
  const std::string results = folder.Path("timings");
  if (RunThisProgramAgain(std::to_wstring(count) + L" \"" + Widen(results) + L"\"",
                          kLongestMeasurement) != 0ul) {
    Fail("the measuring process failed");
  }

  Timings timings;
  if (std::sscanf(ReadWholeFile(results).c_str(), "%lf %lf %lf", &timings.open, &timings.mark,
                  &timings.removeMissing) != 3) {
    Fail("the measuring process wrote no timings");
  }
  return timings;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    const Timings timings = Measure(std::atoi(argv[1]));
    WriteWholeFile(argv[2], std::to_string(timings.open) + " " + std::to_string(timings.mark) +
                                " " + std::to_string(timings.removeMissing));
    return 0;
  }

  const Timings small = MeasureInChild(kSmallCount);
  const Timings large = MeasureInChild(kLargeCount);
  std::printf("%zu-bit module, %d entries with one user value each\n", sizeof(void*) * 8,
              kLargeCount);
  // Loading the module and its first navigation cost the same at any size.
  std::printf("%-32s %7.0f ms   a tenth %6.0f ms\n", "load and open the database", large.open,
              small.open);
  const std::pair<const char*, double Timings::*> steps[] = {
      {"select all, set temporary mark", &Timings::mark},
      {"remove missing files", &Timings::removeMissing}};
  for (const auto& [name, step] : steps) {
    std::printf("%-32s %7.0f ms   a tenth %6.0f ms   ratio %4.1f (at most %.0f)\n", name,
                large.*step, small.*step, large.*step / small.*step, kMostRatio);
  }
}
