// Browsing in the window as a user does: options, sorting, typed locations and searches, history,
// the rows' facts and what the window keeps when it closes.
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host_api/messages.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/io_faults.h"
#include "tests/support/list_lines.h"
#include "tests/support/write_time.h"

namespace {

using namespace std::chrono_literals;

constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kModifiedColumn = 2;
constexpr int kTitleColumn = 4;
constexpr int kFavoriteColumn = 14;
constexpr int kLengthColumn = 19;
const test::HostCall kToolbarRefresh = {"RefreshToolbars", {"0", "Vuvor Uzedorur"}};

class Browsing : public ExplorerSession {
 protected:
  // Opens the window on `folder` and waits until the list shows it.
  void Open(const std::string& folder, const std::map<std::string, std::string>& settings = {}) {
    WriteSetting("lastdir", folder);
    for (const auto& [key, value] : settings) WriteSetting(key, value);
    Start();
    ASSERT_TRUE(PumpUntil([&] {
      return ControlText(Control::PathBox) == folder && RowCount() > 0;
    })) << ControlText(Control::PathBox);
  }

  HWND Item(Control control) const { return GetDlgItem(Window(), Id(control)); }

  std::string ControlText(Control control) const {
    wchar_t text[1024] = {};
    GetWindowTextW(Item(control), text, static_cast<int>(std::size(text)));
    return Narrow(text);
  }

  int ToggleState(Command command) const {
    int state = -2;
    SendMessageW(Window(), kMsgQueryToggleState, Id(command), reinterpret_cast<LPARAM>(&state));
    return state;
  }

  int ToolbarRefreshes() const {
    return static_cast<int>(std::ranges::count(Host().CallsOf("RefreshToolbars"), kToolbarRefresh));
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < RowCount(); ++row) rows.push_back(Cell(row, kNameColumn));
    return rows;
  }

  void ClickHeader(int column) {
    NMLISTVIEW click{};
    click.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)),
                 static_cast<UINT>(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(Window(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  }

  // A box reads its own text only after typing: what a program puts there leaves the old item
  // selected.
  void TypeAndEnter(Control box, const std::string& text) {
    const HWND edit = GetWindow(Item(box), GW_CHILD);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t character : Widen(text)) SendMessageW(edit, WM_CHAR, character, 1);
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  }

  void EnterSearch(const std::string& text) {
    TypeAndEnter(Control::SearchBox, text);
    Settle(50ms);
  }

  // With the keys, unlike GoTo; the box takes the location in as its newest item.
  void TypeLocation(const std::string& location) {
    TypeAndEnter(Control::PathBox, location);
    ASSERT_TRUE(PumpUntil([&] {
      const std::vector<std::string> items = PathBoxItems();
      return !items.empty() && items.front() == location;
    })) << ControlText(Control::PathBox);
  }

  std::vector<std::string> PathBoxItems() const {
    std::vector<std::string> items;
    const HWND box = Item(Control::PathBox);
    // The module keeps its items as UTF-8 in the box.
    for (int i = 0; i < SendMessageA(box, CB_GETCOUNT, 0, 0); ++i) {
      std::string text(SendMessageA(box, CB_GETLBTEXTLEN, i, 0) + 1, '\0');
      SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text.c_str());
    }
    return items;
  }

  // How often the module lists the folder while `action` runs: to see that it can be entered, to
  // read its entries, or to walk it for a search.
  long Listings(const std::string& folder, const std::function<void()>& action) {
    const test::FileFunctionFaults counted(Host().Module());
    test::IoFaults::Watch(folder);
    test::IoFaults::Arm({.only = test::IoStep::FileStat});
    action();
    test::IoFaults::Disarm();
    const std::string pattern = folder + "\\*";
    return std::ranges::count_if(test::IoFaults::Taken(), [&](const test::TakenStep& step) {
      return step.path.ends_with(pattern);
    });
  }

  // Silent, stereo, 16 bits at 44100 Hz, 1.5 s long, with a title.
  std::string WriteLoop(const std::string& name, const std::string& title) const {
    constexpr int kLoopRate = 44100;
    constexpr int16_t kChannels = 2;
    const std::vector<double> silence(kLoopRate * 3 / 2 * kChannels);
    return files_.Write(name, WaveFile(silence, kLoopRate, kChannels, title));
  }

  // A sound last written at this local time.
  void WriteWaveOf(const std::string& name, SYSTEMTIME localTime) const {
    const std::string path = WriteWave(name);
    FILETIME local{};
    FILETIME utc{};
    SystemTimeToFileTime(&localTime, &local);
    LocalFileTimeToFileTime(&local, &utc);
    test::SetWriteTime(path, FileStatus::Ticks(utc));
  }
};

TEST_F(Browsing, DisplayOptionsAreStoredAtOnceAndShownOnTheToolbar) {
  files_.MakeFolder("kits");
  WriteWave("a.wav");
  Open(files_.Path());

  const struct {
    Command command;
    const char* stored;
  } steps[] = {
      {Command::ShowAllFiles, "1"},      {Command::ShowFolders, "129"},
      {Command::ShowLeadingPath, "133"}, {Command::ShowFullPath, "385"},
      {Command::GroupFolders, "769"},
  };
  for (const auto& step : steps) {
    const int refreshes = ToolbarRefreshes();
    Run(step.command);
    EXPECT_EQ(ReadSetting("displayall"), step.stored);
    EXPECT_EQ(ToolbarRefreshes(), refreshes + 1) << step.stored;
  }
  EXPECT_TRUE(PumpUntil([&] {
    return Rows() == std::vector<std::string>{"a.wav", "kits"};
  })) << "the folder is shown again, among the files: "
      << testing::PrintToString(Rows());
  EXPECT_EQ(ToggleState(Command::ShowFullPath), 1);
  EXPECT_EQ(ToggleState(Command::ShowLeadingPath), 0);
  EXPECT_EQ(ToggleState(Command::ItemSelect), -1);
}

TEST_F(Browsing, RowsSortNaturallyAndAHeaderClickTurnsTheFilesRound) {
  files_.MakeFolder("zz");
  for (const char* name : {"Track 10.wav", "track 2.wav", "Track 02.wav", "aab.wav", "a1b.wav",
                           "a_b.wav", "é.wav", "h.wav"}) {
    WriteWave(name);
  }
  files_.Write(".keep");
  files_.Write("n.txt");
  SetFileAttributesW(Widen(files_.Path("h.wav")).c_str(), FILE_ATTRIBUTE_HIDDEN);
  Open(files_.Path());

  const std::vector<std::string> files = {"é.wav",        "a_b.wav",     "a1b.wav",     "aab.wav",
                                          "Track 02.wav", "track 2.wav", "Track 10.wav"};
  std::vector<std::string> expected = {"zz"};
  expected.insert(expected.end(), files.begin(), files.end());
  EXPECT_EQ(Rows(), expected);

  ClickHeader(kNameColumn);
  expected = {"zz"};
  expected.insert(expected.end(), files.rbegin(), files.rend());
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(ReadSetting("sort"), "-1");

  ClickHeader(kSizeColumn);
  EXPECT_EQ(ReadSetting("sort"), "2");
  ClickHeader(kSizeColumn);
  EXPECT_EQ(ReadSetting("sort"), "-2");
}

TEST_F(Browsing, ALocationBeyondTheCodePageOpensFromThePathBoxAndReadsBackWhole) {
  const std::string folder = files_.MakeFolder("Gr\u00fc\u00dfe \u266b");
  WriteWave("Gr\u00fc\u00dfe \u266b/kick.wav");
  WriteWave("a.wav");
  Open(files_.Path());
  GoTo(folder, 1);
  EXPECT_EQ(Rows(), std::vector<std::string>{"kick.wav"});
  EXPECT_EQ(PathBox(), folder);
}

TEST_F(Browsing, AtCloseKeepsSearchesAndVolumeButNotTheRectangleOfADockedWindow) {
  const std::map<std::string, std::string> place = {
      {"window_x", "100"}, {"window_y", "100"}, {"window_w", "800"}, {"window_h", "600"}};
  std::map<std::string, std::string> settings = place;
  settings["docked"] = "1";
  WriteWave("drum loop.wav");
  Open(files_.Path(), settings);

  for (const char* search : {"drums", "drum", "drum loop", "ab"}) EnterSearch(search);
  SetWindowTextW(Item(Control::VolumeField), L"-6");
  Settle(300ms);
  Host().Unload();

  EXPECT_EQ(ReadSetting("Search0"), "drum loop");
  EXPECT_EQ(ReadSetting("Search1"), "drum");
  EXPECT_EQ(Host().Setting("Search2"), std::nullopt);
  EXPECT_EQ(ReadSetting("volume"), "2052");
  for (const auto& [key, value] : place) EXPECT_EQ(ReadSetting(key), value) << key;
}

TEST_F(Browsing, BackAndForwardBringTheLocationsBackWithTheirSelection) {
  const std::string a = files_.MakeFolder("A");
  for (const char* name : {"A/x.wav", "A/y.wav", "A/z.wav"}) WriteWave(name);
  Open(a);
  Select({"x.wav", "y.wav"});
  TypeLocation(files_.MakeFolder("B"));
  TypeLocation(files_.MakeFolder("C"));
  Run(Command::GoBack);
  Run(Command::GoBack);
  EXPECT_EQ(ControlText(Control::PathBox), a);
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"x.wav", "y.wav"}));

  const std::string d = files_.MakeFolder("D");
  TypeLocation(d);
  Run(Command::GoForward);
  EXPECT_EQ(ControlText(Control::PathBox), d);
  Run(Command::GoBack);
  EXPECT_EQ(ControlText(Control::PathBox), a);
  const std::vector<std::string> items = PathBoxItems();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0], a);
  EXPECT_EQ(items[1], d);

  TypeLocation("C:\\");
  Run(Command::GoToParent);
  EXPECT_EQ(ControlText(Control::PathBox), "My Computer");
}

// A refresh keeps in sight what the user looked at: the top row when the selection is out of
// sight, else the selected row, also when rows above it come or go.
TEST_F(Browsing, ARefreshKeepsTheRowInSightAndTheSelection) {
  constexpr int kFiles = 80;
  const auto nameOf = [](int i) { return (i < 10 ? "f0" : "f") + std::to_string(i) + ".wav"; };
  for (int i = 0; i < kFiles; ++i) WriteWave(nameOf(i));
  Open(files_.Path());
  ASSERT_TRUE(PumpUntil([&] { return RowCount() == kFiles; }));
  const auto scrollTo = [&](int row) {
    ListView_EnsureVisible(List(), RowCount() - 1, FALSE);
    ListView_EnsureVisible(List(), row, FALSE);
  };
  const auto topName = [&] { return Cell(ListView_GetTopIndex(List()), kNameColumn); };
  const auto refreshTo = [&](int rows) {
    Run(Command::Refresh);
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == rows; }));
  };

  Select({nameOf(5)});
  scrollTo(40);
  const std::string top = topName();
  WriteWave("a00.wav");
  refreshTo(kFiles + 1);
  EXPECT_EQ(topName(), top);
  EXPECT_EQ(SelectedNames(), std::vector{nameOf(5)});

  const std::string inSight = Cell(ListView_GetTopIndex(List()) + 3, kNameColumn);
  Select({inSight});
  for (int i = 0; i < 30; ++i) DeleteFileW(Widen(files_.Path(nameOf(i))).c_str());
  refreshTo(kFiles + 1 - 30);
  const int row = RowOf(inSight);
  const int firstInSight = ListView_GetTopIndex(List());
  EXPECT_GE(row, firstInSight);
  EXPECT_LT(row, firstInSight + ListView_GetCountPerPage(List()));
  EXPECT_EQ(SelectedNames(), std::vector{inSight});
}

TEST_F(Browsing, TheFilesInSightGetTheirFactsWhileTheListHasTheFocus) {
  WriteWave("a.fxp");  // Not a preset, whatever its name says.
  WriteWave("b.wav");
  Open(files_.Path());
  ASSERT_EQ(Rows(), (std::vector<std::string>{"a.fxp", "b.wav"}));
  SetFocus(List());

  // A row that gives no facts must not hold up the rows after it.
  EXPECT_TRUE(PumpUntil([&] { return !Cell(1, kLengthColumn).empty(); }));
  EXPECT_EQ(Cell(1, kLengthColumn), "0:00.100");
  EXPECT_TRUE(PumpUntil([&] { return !CacheFiles().empty(); })) << "the folder's cache is written";
}

TEST_F(Browsing, TheModifiedColumnWritesTimesInTheStoredFormat) {
  WriteWaveOf("a.wav", {2021, 3, 4, 4, 5, 6, 7, 0});
  Open(files_.Path(), {{"filedateformat", "$date $hour:$minute 100%"}});
  EXPECT_EQ(Cell(0, kModifiedColumn), "2021-03-04 05:06 100%");
}

TEST_F(Browsing, AFormatThatComesOutTooLongShowsNothing) {
  std::string format;
  while (format.size() < 2000) format += "$datetime";
  WriteWaveOf("a.wav", {2021, 3, 4, 4, 5, 6, 7, 0});
  Open(files_.Path(), {{"filedateformat", format}});
  EXPECT_EQ(Cell(0, kModifiedColumn), "");
  EXPECT_EQ(Cell(0, kNameColumn), "a.wav");
}

TEST_F(Browsing, ADatabaseMadeFromTheFolderHoldsItsMediaWithTheirFacts) {
  const std::string folder = files_.MakeFolder("Samples");
  WriteLoop("Samples/a.wav", "Loop 1");
  WriteWave("Samples/sub/b.wav");
  WriteWave("Samples/.x/c.wav");
  files_.Write("Samples/n.txt");
  for (const char* taken : {"00", "02"}) AddDatabase(taken, "");
  Open(folder);

  Run(Command::CreateDatabaseFromFolder);
  const std::string listFile = Home().Path("MediaDB/01.TervoxFileList");
  ASSERT_TRUE(PumpUntil([&] {
    return Home().Exists("MediaDB/01.TervoxFileList") &&
           ReadLines(listFile).find("b.wav") != std::string::npos;
  }));
  Settle();

  std::vector<std::string> lines;
  std::istringstream text(ReadLines(listFile));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 4u) << ReadLines(listFile);
  EXPECT_EQ(lines[0], "PATH \"" + folder + "\"");
  std::vector<std::string> files;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("FILE ")) continue;
    files.push_back(lines[i]);
    if (files.size() == 1) {
      ASSERT_LT(i + 2, lines.size());
      // A token with a blank is quoted.
      EXPECT_EQ(lines[i + 1], "DATA \"t:Loop 1\" s:44100 n:2 l:0:01.500");
      EXPECT_EQ(lines[i + 2], "DATA i:16");
    }
  }
  ASSERT_EQ(files.size(), 2u) << ReadLines(listFile);
  EXPECT_NE(files[0].find("a.wav"), std::string::npos) << files[0];
  EXPECT_NE(files[1].find("sub\\b.wav"), std::string::npos) << files[1];

  const std::vector<std::string> roots = Labels();
  EXPECT_EQ(std::ranges::count(roots, "DB: Samples"), 1) << testing::PrintToString(roots);
  std::vector<std::string> targets;
  for (int i = 0; i < static_cast<int>(roots.size()); ++i) {
    targets.push_back(ReadSetting("Shortcut" + std::to_string(i)));
  }
  EXPECT_EQ(std::ranges::count(targets, "01.TervoxFileList"), 1) << testing::PrintToString(targets);
}

TEST_F(Browsing, ASearchOptionFiltersTheShownDatabaseAgainWithoutReadingItAgain) {
  const auto line = [this](const char* name) { return test::FileLine(WriteWave(name)); };
  const std::string lines = line("drum.wav") + line("bass.wav");
  const std::string list = AddDatabase("db", lines);
  Start();
  GoTo(list, 2);
  EnterSearch("drum");
  ASSERT_TRUE(PumpUntil([&] { return RowCount() == 1; }));
  const auto reads = [&] {
    return std::ranges::count_if(Host().CallsOf("ProjectCreateFileRead"), [](const auto& call) {
      return call.arguments.front().ends_with("db.TervoxFileList");
    });
  };
  const auto before = reads();

  Run(Command::SearchFileName);  // Only the names could match.
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 0; }));
  Run(Command::SearchFileName);
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 1; }));
  EXPECT_EQ(reads(), before);

  Run(Command::ShowAllFiles);
  EXPECT_EQ(reads(), before + 1);

  AddDatabase("db", lines + line("drum 2.wav"));
  Run(Command::SearchFileName);
  Run(Command::SearchFileName);
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 2; })) << "a list file that changed is read";
}

// Another program may rewrite the list within the second of the view's read, to the same size.
TEST_F(Browsing, ASearchOptionReadsAListFileThatChangedWithinTheSecondOfTheRead) {
  const auto writeAt = [this](const std::string& title, int milliseconds) {
    const std::string list =
        AddDatabase("db", test::FileLine(WriteWave("drum.wav")) + "DATA t:" + title + "\n");
    constexpr uint64_t kSomeWholeSecond = 133'000'000'000'000'000;
    constexpr uint64_t kTicksPerMillisecond = 10'000;
    test::SetWriteTime(list, kSomeWholeSecond + milliseconds * kTicksPerMillisecond);
    return list;
  };
  Start();
  GoTo(writeAt("aaaa", 100), 1);
  EnterSearch("drum");
  ASSERT_TRUE(PumpUntil([&] { return RowCount() == 1 && Cell(0, kTitleColumn) == "aaaa"; }));

  writeAt("bbbb", 600);
  Run(Command::SearchFileName);
  Run(Command::SearchFileName);
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 1 && Cell(0, kTitleColumn) == "bbbb"; }))
      << Cell(0, kTitleColumn);
}

// A folder can change on disk without anything telling the view.
TEST_F(Browsing, WithASearchRefreshAndSearchOptionsReadTheFolderAgain) {
  WriteWave("drum.wav");
  WriteWave("bass.wav");
  Open(files_.Path(), {{"search", "2"}});  // Neither subfolders nor metadata: only filtering.
  EnterSearch("drum");
  ASSERT_TRUE(PumpUntil([&] { return Rows() == std::vector<std::string>{"drum.wav"}; }));

  WriteWave("drum 2.wav");
  Run(Command::Refresh);
  EXPECT_TRUE(PumpUntil([&] {
    return Rows() == std::vector<std::string>{"drum 2.wav", "drum.wav"};
  })) << testing::PrintToString(Rows());

  DeleteFileW(Widen(files_.Path("drum.wav")).c_str());
  Run(Command::Refresh);
  EXPECT_TRUE(PumpUntil([&] { return Rows() == std::vector<std::string>{"drum 2.wav"}; }))
      << testing::PrintToString(Rows());

  WriteWave("drum 3.wav");
  Run(Command::SearchFileName);
  Run(Command::SearchFileName);
  EXPECT_TRUE(PumpUntil([&] {
    return Rows() == std::vector<std::string>{"drum 2.wav", "drum 3.wav"};
  })) << testing::PrintToString(Rows());
}

// With a search text the option enters the folder again for the search, as Refresh does, and the
// refill that follows must not list it once more.
TEST_F(Browsing, AnOptionThatReloadsListsTheFolderAsOftenAsRefreshDoes) {
  WriteWave("drum.wav");
  WriteWave("bass.wav");
  Open(files_.Path(), {{"search", "2"}});  // Neither subfolders nor metadata: only filtering.
  const auto listings = [&](Command command) {
    return Listings(files_.Path(), [&] { Run(command); });
  };

  for (const char* search : {"", "drum"}) {
    if (*search) EnterSearch(search);
    const auto byRefresh = listings(Command::Refresh);
    EXPECT_GE(byRefresh, 1);
    for (const Command option : {Command::ShowAllFiles, Command::ShowFolders}) {
      EXPECT_EQ(listings(option), byRefresh) << "search \"" << search << "\", " << Id(option);
      EXPECT_EQ(listings(option), byRefresh) << "and back";
    }
  }
  EXPECT_TRUE(PumpUntil([&] { return Rows() == std::vector<std::string>{"drum.wav"}; }))
      << testing::PrintToString(Rows());
}

// More typing, and an option that changes only what is shown, show what the search gathered again
// without walking the folders once more.
TEST_F(Browsing, ASearchOfSubfoldersGathersOnceForMoreTypingAndOptions) {
  WriteWave("drum.wav");
  WriteWave("kits\\drum kick.wav");
  WriteWave("kits\\bass.wav");
  Open(files_.Path(), {{"search", "1"}});  // Subfolders, and no folders among the rows.
  const auto rowsAre = [&](std::vector<std::string> rows) {
    return PumpUntil([&] {
      std::vector<std::string> shown = Rows();
      std::ranges::sort(shown);
      return shown == rows;
    });
  };
  const auto walks = [&](const std::function<void()>& action) {
    return Listings(files_.Path("kits"), action);
  };

  const long gathering = walks([&] {
    EnterSearch("drum");
    EXPECT_TRUE(rowsAre({"drum.wav", "kits\\drum kick.wav"})) << testing::PrintToString(Rows());
  });
  EXPECT_EQ(gathering, 1);

  const long shownAgain = walks([&] {
    EnterSearch("kick");
    EXPECT_TRUE(rowsAre({"kits\\drum kick.wav"})) << testing::PrintToString(Rows());
    for (int i = 0; i < 2; ++i) Run(Command::GroupFavorites);
    EXPECT_EQ(Rows(), std::vector<std::string>{"kits\\drum kick.wav"});
  });
  EXPECT_EQ(shownAgain, 0);
}

TEST_F(Browsing, ALargeFolderHasItsCacheWrittenOnceInSightAndAgainWhenLeft) {
  constexpr int kFiles = 150;
  const auto name = [](int i) { return "w" + std::to_string(1000 + i) + ".wav"; };
  for (int i = 0; i < kFiles; ++i) WriteWave(name(i));
  Open(files_.Path());
  const auto cacheWrites = [&] {
    return std::ranges::count_if(Host().CallsOf("ProjectCreateFileWrite"), [](const auto& call) {
      return call.arguments.front().find(".MetadataCache") != std::string::npos;
    });
  };
  SetFocus(List());
  ASSERT_TRUE(PumpUntil([&] { return cacheWrites() == 1; }));
  ASSERT_LT(ListView_GetCountPerPage(List()), kFiles / 2);

  ListView_EnsureVisible(List(), kFiles - 1, FALSE);
  ASSERT_TRUE(PumpUntil([&] { return !Cell(kFiles - 1, kLengthColumn).empty(); }));
  Settle(300ms);
  EXPECT_EQ(cacheWrites(), 1) << "not after every screenful";

  GoTo(files_.MakeFolder("elsewhere"));
  EXPECT_TRUE(PumpUntil([&] { return CacheFiles().find(name(kFiles - 1)) != std::string::npos; }))
      << "what was looked up is written as the view leaves the folder";
}

// A program that saves a file by moving the old one aside leaves it absent for a moment.
TEST_F(Browsing, AFavoriteOutlivesAListingWhileItsFileIsMovedAside) {
  constexpr char kBullet[] = "\u2022";
  const std::wstring kick = Widen(WriteWave("kick.wav"));
  WriteWave("snare.wav");
  Open(files_.Path());
  const auto isFavorite = [&] {
    return RowOf("kick.wav") >= 0 && Cell(RowOf("kick.wav"), kFavoriteColumn) == kBullet;
  };
  Select({"kick.wav"});
  Run(Command::SetFavorite);
  ASSERT_TRUE(PumpUntil(isFavorite));

  ASSERT_TRUE(MoveFileW(kick.c_str(), (kick + L".old").c_str()));
  Run(Command::Refresh);
  ASSERT_TRUE(PumpUntil([&] { return RowOf("kick.wav") < 0 && RowOf("snare.wav") >= 0; }));
  ASSERT_TRUE(MoveFileW((kick + L".old").c_str(), kick.c_str()));
  Run(Command::Refresh);
  EXPECT_TRUE(PumpUntil(isFavorite));
  Stop();
  std::istringstream lines(CacheFiles());
  std::string line;
  while (std::getline(lines, line) && !line.starts_with("F kick.wav ")) continue;
  EXPECT_TRUE(line.ends_with(" 1")) << CacheFiles();
}

TEST_F(Browsing, MovingTheSelectionWrapsAndStaysOnARowThatHoldsNoFile) {
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) WriteWave(name);
  Open(files_.Path());
  const auto selectRow = [&](int row) {
    ListView_SetItemState(List(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  };
  const struct {
    int from;
    Command command;
    std::vector<std::string> selected;
  } moves[] = {
      {0, Command::SelectNext, {"b.wav"}},
      {2, Command::SelectNext, {"a.wav"}},
      {0, Command::SelectPrevious, {"c.wav"}},
  };
  for (const auto& move : moves) {
    selectRow(move.from);
    Run(move.command);
    EXPECT_EQ(SelectedNames(), move.selected) << move.from;
  }

  // As when a refill has not yet reached the control.
  ListView_SetItemCountEx(List(), 5, LVSICF_NOSCROLL);
  selectRow(4);
  Run(Command::SelectNext);
  EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_SELECTED), 4);
  EXPECT_EQ(ListView_GetSelectedCount(List()), 1u);
}

}  // namespace
