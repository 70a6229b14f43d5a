// Searching through the real module in the reference host: a database of half a million files is
// opened, three texts are typed into the search box, and the time from the tick of the timer that
// refills the list to the list's new item count is measured. Beside it, SQLite's LIKE and ORDER BY
// on the same rows, which its native peer program measured in the same run and in the same width,
// reach this program as a file of figures.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/sample_database.h"
#include "bench/window_searches.h"
#include "foundation/wide_text.h"
#include "host/line_files.h"
#include "host_api/window_ids.h"
#include "library/library_options.h"
#include "library/list_format.h"
#include "tests/support/test_host.h"

namespace {

constexpr int kRuns = 3;
// A refill of the list takes at most this share of SQLite's time on the same rows.
constexpr double kGoal = 0.4;
constexpr auto kDeadline = std::chrono::minutes(5);

using Clock = std::chrono::steady_clock;

struct Figures {
  int rows = 0;
  double milliseconds = std::numeric_limits<double>::max();
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "window_search_bench: %s\n", what);
  std::exit(1);
}

// One line per search, as the peer writes them; none without a file.
std::vector<Figures> ReadPeerFigures(const char* path) {
  std::vector<Figures> figures;
  if (!path) return figures;
  std::ifstream file(path);
  for (Figures line; file >> line.rows >> line.milliseconds;) figures.push_back(line);
  if (figures.size() != kWindowSearches.size()) Fail("the peer's figures are incomplete");
  return figures;
}

class SearchWindow {
 public:
  SearchWindow() : host_({.settings = Settings()}) {
    const std::string list = host_.Home().Path("MediaDB/bench.TervoxFileList");
    host_.Home().Write("MediaDB/bench.TervoxFileList", "");
    MediaDB_WriteLines(*LineWriterPtr(host::CreateLineWriter(list.c_str())),
                       MakeSampleDatabase(kWindowSearchEntries), {});
    host_.SetSetting("lastdir", list);
    if (!host_.Load()) Fail("the module did not load");
    if (!host_.PumpUntil([&] { return Rows() == kWindowSearchEntries; }, kDeadline)) {
      Fail("the database did not open");
    }
  }
  ~SearchWindow() { host_.Unload(); }

  // Types the text one character after another, as a user does, and times the refill that follows.
  Figures Search(const std::string& text) {
    const HWND box = Item(Control::SearchBox);
    const std::wstring typed = Widen(text);
    for (size_t length = 1; length <= typed.size(); ++length) {
      SetWindowTextW(box, typed.substr(0, length).c_str());
      SendMessageW(host_.ModuleWindow(), WM_COMMAND,
                   MAKEWPARAM(Id(Control::SearchBox), CBN_EDITCHANGE),
                   reinterpret_cast<LPARAM>(box));
    }
    const std::optional<double> refill = TimeRefill();
    if (!refill) Fail("the list was not refilled");
    return {Rows(), *refill};
  }

 private:
  static std::map<std::string, std::string> Settings() {
    // The list shows and searches file names, as SQLite's column holds them.
    return {{"visible", "1"},
            {"docked", "0"},
            {kDisplayKey, std::to_string(static_cast<int>(PathDisplay::NameOnly))}};
  }

  HWND Item(Control control) const { return GetDlgItem(host_.ModuleWindow(), Id(control)); }
  int Rows() const {
    const HWND list = Item(Control::FileList);
    return list ? ListView_GetItemCount(list) : -1;
  }

  // Handles messages as the host does until the refill timer ticks, and times that tick.
  std::optional<double> TimeRefill() {
    for (const auto end = Clock::now() + kDeadline; Clock::now() < end;) {
      MSG message;
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        continue;
      }
      const bool isRefill = message.message == WM_TIMER && message.hwnd == host_.ModuleWindow() &&
                            message.wParam == static_cast<WPARAM>(Id(Timer::SearchRefill));
      const auto start = Clock::now();
      host_.Application().Dispatch(message);
      if (isRefill) return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return std::nullopt;
  }

  test::TestHost host_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Figures> peer = ReadPeerFigures(argc > 1 ? argv[1] : nullptr);

  std::vector<Figures> own(kWindowSearches.size());
  {
    SearchWindow window;
    for (int run = 0; run < kRuns; ++run) {
      for (size_t i = 0; i < kWindowSearches.size(); ++i) {
        const Figures figures = window.Search(Joined(kWindowSearches[i]));
        if (run > 0 && figures.rows != own[i].rows) Fail("a search found other rows the next time");
        own[i] = {figures.rows, std::min(own[i].milliseconds, figures.milliseconds)};
      }
    }
  }

  std::printf("%zu-bit module, %d files, from the refill timer's tick to the new item count\n",
              sizeof(void*) * 8, kWindowSearchEntries);
  bool agree = true;
  for (size_t i = 0; i < kWindowSearches.size(); ++i) {
    const std::string what =
        "\"" + Joined(kWindowSearches[i]) + "\", " + std::to_string(own[i].rows) + " rows";
    std::printf("%-40s %6.0f ms", what.c_str(), own[i].milliseconds);
    if (peer.empty()) {
      std::puts("");
      continue;
    }
    std::printf("   SQLite LIKE, ORDER BY %6.0f ms   ratio %.2f (at most %.2f)\n",
                peer[i].milliseconds, own[i].milliseconds / peer[i].milliseconds, kGoal);
    agree &= own[i].rows == peer[i].rows;
  }
  if (!agree) std::puts("The searches found other rows than SQLite.");
  return agree ? 0 : 1;
}
