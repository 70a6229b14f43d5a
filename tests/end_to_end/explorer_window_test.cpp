// The module's window in the reference host, in this process: commands, keys and header clicks go
// in as messages, and what counts is what the list shows and what the settings hold afterwards.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/wide_text.h"
#include "host_api/commands.h"
#include "host_api/messages.h"
#include "host_api/window_ids.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"

namespace {

using namespace std::chrono_literals;

// These are the list's column indexes, which count from 0. The stored "sort" setting counts from
// 1, so kSizeColumn is kept there as 2.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kModifiedColumn = 2;
constexpr int kLengthColumn = 19;
// A real sound for every media file: an empty one would be handed to the system's decoders, which
// can stall a loaded machine for minutes.
const std::string kShortSound = WaveFile(Sine(440, kRate / 10));
// The name and the arguments must all match, so a refresh of some other toolbar is not counted by
// ToolbarRefreshes.
const test::HostCall kToolbarRefresh = {"RefreshToolbars", {"0", "Vuvor Uzedorur"}};

// A test writes its files into media_ first, then calls Open, acts through the helpers, and reads
// rows or settings. Helpers that use ASSERT_ macros must return void, because those macros return
// without a value.
class ExplorerWindow : public testing::Test {
 protected:
  // Opens the window on `folder` and waits until the list shows it.
  void Open(const std::string& folder, std::map<std::string, std::string> settings = {}) {
    // insert leaves a key alone that is already there, so a test's own "visible" or "lastdir" wins
    // over these.
    settings.insert({{"visible", "1"}, {"lastdir", folder}});
    host_.emplace(test::HostOptions{.settings = std::move(settings)});
    ASSERT_TRUE(host_->Load());
    window_ = host_->ModuleWindow();
    ASSERT_NE(window_, nullptr);
    // The folder needs at least one entry that the list shows. An empty one would keep RowCount at
    // 0 until the wait runs out and the test fails.
    ASSERT_TRUE(PumpUntil([&] {
      return ControlText(Control::PathBox) == folder && RowCount() > 0;
    })) << ControlText(Control::PathBox);
  }

  // The window goes, and writes what it keeps at close.
  void CloseWindow() {
    // host_ itself stays, so that Setting can still read what the window wrote as it closed.
    host_->Unload();
    window_ = nullptr;
  }

  bool PumpUntil(const std::function<bool()>& test) { return host_->PumpUntil(test, 5s); }

  // Lets the window's timers of about this period run.
  void PumpFor(std::chrono::milliseconds period) {
    // The wait ends by the clock, but PumpUntil gives up after 5 seconds, so a longer period would
    // be cut to that.
    const auto end = std::chrono::steady_clock::now() + period;
    PumpUntil([end] { return std::chrono::steady_clock::now() >= end; });
  }

  HWND Item(Control control) const { return GetDlgItem(window_, static_cast<int>(control)); }

  std::string ControlText(Control control) const {
    wchar_t text[1024] = {};
    GetWindowTextW(Item(control), text, static_cast<int>(std::size(text)));
    return Narrow(text);
  }

  // SendMessage returns only when the window has handled the command, so a test may read a setting
  // right afterwards without pumping.
  void Run(Command command) { SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0); }

  int ToggleState(Command command) {
    // -2 is no answer of the module: it remains when the message is not handled, and so differs
    // from the -1 that a command without an on or off state gives.
    int state = -2;
    SendMessageA(window_, kMsgQueryToggleState, static_cast<WPARAM>(command),
                 reinterpret_cast<LPARAM>(&state));
    return state;
  }

  int RowCount() const { return ListView_GetItemCount(Item(Control::FileList)); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < RowCount(); ++row) rows.push_back(Cell(row, kNameColumn));
    return rows;
  }

  // Builds the notification that a list view sends to its parent when a header is clicked. It goes
  // to the window, not to the list, and iItem is -1 because no row is meant.
  void ClickHeader(int column) {
    NMLISTVIEW click{};
    click.hdr = {Item(Control::FileList), static_cast<UINT_PTR>(Control::FileList),
                 static_cast<UINT>(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageA(window_, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  }

  // A box's own text is only what was typed into it, not what a program put there.
  void TypeAndEnter(Control box, const std::string& text) {
    // The combo box holds its edit control as a child, and that child is what takes the keys.
    // Selecting everything first lets the first character replace the old text; with an empty
    // `text` no character is sent and the old text stays.
    const HWND edit = GetWindow(Item(box), GW_CHILD);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t character : Widen(text)) SendMessageW(edit, WM_CHAR, character, 1);
    // Posted, not sent, so that Enter passes through the message loop like a real key. Nothing
    // happens until the caller pumps.
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  }

  // The short wait lets the posted Enter arrive, so that each search is entered before the next is
  // typed.
  void EnterSearch(const std::string& text) {
    TypeAndEnter(Control::SearchBox, text);
    PumpFor(50ms);
  }

  // Waits for the item, not for the box's text: the text equals `location` as soon as it is typed
  // and would prove nothing about the module having gone there.
  void GoTo(const std::string& location) {
    TypeAndEnter(Control::PathBox, location);
    // The box takes in a location that was entered as its newest item.
    ASSERT_TRUE(PumpUntil([&] {
      const std::vector<std::string> items = PathBoxItems();
      return !items.empty() && items.front() == location;
    })) << ControlText(Control::PathBox);
  }

  std::vector<std::string> SelectedRows() const {
    std::vector<std::string> selected;
    const std::vector<std::string> rows = Rows();
    for (int row = 0; row < std::ssize(rows); ++row) {
      if (ListView_GetItemState(Item(Control::FileList), row, LVIS_SELECTED)) {
        selected.push_back(rows[row]);
      }
    }
    return selected;
  }

  std::vector<std::string> PathBoxItems() const {
    std::vector<std::string> items;
    const HWND box = Item(Control::PathBox);
    // The module keeps its items as UTF-8 in the box.
    for (int i = 0; i < SendMessageA(box, CB_GETCOUNT, 0, 0); ++i) {
      // The length comes without the terminating null, hence the extra character; c_str() below
      // drops it again.
      std::string text(SendMessageA(box, CB_GETLBTEXTLEN, i, 0) + 1, '\0');
      SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text.c_str());
    }
    return items;
  }

  // The buffer starts out zeroed, so a cell without text reads as an empty string. Text beyond 511
  // characters is cut.
  std::string Cell(int row, int column) const {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(Item(Control::FileList), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return Narrow(text);
  }

  // A file last written at this local time.
  std::string WriteFileOf(const std::string& name, SYSTEMTIME localTime) const {
    const std::string path = media_.Write(name, kShortSound);
    FILETIME local{};
    FILETIME utc{};
    SystemTimeToFileTime(&localTime, &local);
    // This call applies the zone offset in force today, not the one of the file's date. The
    // expected text comes out only if the module turns the time back in the same way.
    LocalFileTimeToFileTime(&local, &utc);
    // The right to write attributes is enough for SetFileTime. The two null times there leave
    // creation and last access as they are.
    const HANDLE file = CreateFileW(Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &utc);
    CloseHandle(file);
    return path;
  }

  // Gives nullopt for a key that is not stored, which the tests use to show that nothing was
  // written.
  std::optional<std::string> Setting(const char* key) const { return host_->Setting(key); }

  int ToolbarRefreshes() const {
    return static_cast<int>(std::ranges::count(host_->CallsOf("RefreshToolbars"), kToolbarRefresh));
  }

  // Members are destroyed in reverse order, so the folder outlives the host that works in it.
  TempFolder media_;
  std::optional<test::TestHost> host_;
  HWND window_ = nullptr;
};

// The stored number is a sum of bits, and each step builds on the one before. ShowFolders adds 128
// to 1, which hides the folders; ShowLeadingPath adds 4, giving 133. ShowFullPath takes the 4 away
// and adds 256, giving 385. GroupFolders takes the 128 away and adds 512, giving 769: folders are
// back, but no longer ahead of the files.
TEST_F(ExplorerWindow, DisplayOptionsAreStoredAtOnceAndShownOnTheToolbar) {
  media_.MakeFolder("kits");
  media_.Write("a.wav", kShortSound);
  Open(media_.Path());

  const struct {
    Command command;
    const char* stored;
  } steps[] = {
      {Command::ShowAllFiles, "1"},      {Command::ShowFolders, "129"},
      {Command::ShowLeadingPath, "133"}, {Command::ShowFullPath, "385"},
      {Command::GroupFolders, "769"},
  };
  for (const auto& step : steps) {
    // Counted anew for each step, so that one command must cause exactly one refresh, neither none
    // nor two.
    const int refreshes = ToolbarRefreshes();
    Run(step.command);
    EXPECT_EQ(Setting("displayall"), step.stored);
    EXPECT_EQ(ToolbarRefreshes(), refreshes + 1) << step.stored;
  }
  EXPECT_TRUE(PumpUntil([&] {
    return Rows() == std::vector<std::string>{"a.wav", "kits"};
  })) << "the folder is shown again, among the files: "
      << testing::PrintToString(Rows());
  EXPECT_EQ(ToggleState(Command::ShowFullPath), 1);
  EXPECT_EQ(ToggleState(Command::ShowLeadingPath), 0);
  // ItemSelect is an action without an on or off state.
  EXPECT_EQ(ToggleState(Command::ItemSelect), -1);
}

// Numbers in names compare by value, so 2 comes before 10, and case does not count. The folder
// stays ahead of the files in both directions.
TEST_F(ExplorerWindow, RowsSortNaturallyAndAHeaderClickTurnsTheFilesRound) {
  media_.MakeFolder("zz");
  for (const char* name : {"Track 10.wav", "track 2.wav", "Track 02.wav", "aab.wav", "a1b.wav",
                           "a_b.wav", "é.wav", ".keep", "n.txt", "h.wav"}) {
    media_.Write(name, std::string_view(name).ends_with(".wav") ? kShortSound : "");
  }
  SetFileAttributesW(Widen(media_.Path("h.wav")).c_str(), FILE_ATTRIBUTE_HIDDEN);
  Open(media_.Path());

  // Three files are missing on purpose: ".keep" and "n.txt" are not media files, and "h.wav" is
  // hidden.
  const std::vector<std::string> files = {"é.wav",        "a_b.wav",     "a1b.wav",     "aab.wav",
                                          "Track 02.wav", "track 2.wav", "Track 10.wav"};
  std::vector<std::string> expected = {"zz"};
  expected.insert(expected.end(), files.begin(), files.end());
  EXPECT_EQ(Rows(), expected);

  // The list is already sorted by name, so the first click on that header turns the order round.
  // The sign of the stored value is the direction: -1 is the first column, descending.
  ClickHeader(0);
  expected = {"zz"};
  expected.insert(expected.end(), files.rbegin(), files.rend());
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(Setting("sort"), "-1");

  // A click on another column starts ascending, stored as 2; the second click on it makes that -2.
  ClickHeader(kSizeColumn);
  EXPECT_EQ(Setting("sort"), "2");
  ClickHeader(kSizeColumn);
  EXPECT_EQ(Setting("sort"), "-2");
}

TEST_F(ExplorerWindow, AtCloseKeepsSearchesAndVolumeButNotTheRectangleOfADockedWindow) {
  const std::map<std::string, std::string> place = {
      {"window_x", "100"}, {"window_y", "100"}, {"window_w", "800"}, {"window_h", "600"}};
  std::map<std::string, std::string> settings = place;
  settings["docked"] = "1";
  media_.Write("drum loop.wav", kShortSound);
  Open(media_.Path(), settings);

  // "drum" and "drum loop" occur in the file's name, "drums" and "ab" do not. Only the first two
  // are kept, the newest as Search0.
  for (const char* search : {"drums", "drum", "drum loop", "ab"}) EnterSearch(search);
  SetWindowTextW(Item(Control::VolumeField), L"-6");
  PumpFor(300ms);
  CloseWindow();

  EXPECT_EQ(Setting("Search0"), "drum loop");
  EXPECT_EQ(Setting("Search1"), "drum");
  EXPECT_EQ(Setting("Search2"), std::nullopt);
  EXPECT_EQ(Setting("volume"), "2052");
  // The window was docked, so the stored rectangle must come through the close unchanged.
  for (const auto& [key, value] : place) EXPECT_EQ(Setting(key.c_str()), value) << key;
}

// Rows 0 and 1 are selected and z.wav is not, so that coming back must restore exactly that
// selection and not simply all rows.
TEST_F(ExplorerWindow, BackAndForwardBringTheLocationsBackWithTheirSelection) {
  const std::string a = media_.MakeFolder("A");
  media_.Write("A/x.wav", kShortSound);
  media_.Write("A/y.wav", kShortSound);
  media_.Write("A/z.wav", kShortSound);
  Open(a);
  for (const int row : {0, 1}) {
    ListView_SetItemState(Item(Control::FileList), row, LVIS_SELECTED, LVIS_SELECTED);
  }
  GoTo(media_.MakeFolder("B"));
  GoTo(media_.MakeFolder("C"));
  Run(Command::GoBack);
  Run(Command::GoBack);
  EXPECT_EQ(ControlText(Control::PathBox), a);
  EXPECT_EQ(SelectedRows(), (std::vector<std::string>{"x.wav", "y.wav"}));

  // Entering D from A drops B and C from the way forward, so GoForward stays at D.
  const std::string d = media_.MakeFolder("D");
  GoTo(d);
  Run(Command::GoForward);
  EXPECT_EQ(ControlText(Control::PathBox), d);
  Run(Command::GoBack);
  EXPECT_EQ(ControlText(Control::PathBox), a);
  const std::vector<std::string> items = PathBoxItems();
  ASSERT_GE(items.size(), 2u);
  // Going back also moves the location to the top of the box: D was the newest item, and A now
  // stands before it.
  EXPECT_EQ(items[0], a);
  EXPECT_EQ(items[1], d);

  GoTo("C:\\");
  Run(Command::GoToParent);
  EXPECT_EQ(ControlText(Control::PathBox), "My Computer");
}

// The sound named as a preset comes first in the list, and must not keep b.wav from getting its
// length. That file has kRate / 2 frames at kRate, half a second, shown as 0:00.500.
TEST_F(ExplorerWindow, TheFilesInSightGetTheirFactsWhileTheListHasTheFocus) {
  media_.Write("a.fxp", kShortSound);  // Not a preset, whatever its name says.
  media_.Write("b.wav", WaveFile(Sine(440, kRate / 2)));
  Open(media_.Path());
  ASSERT_EQ(Rows(), (std::vector<std::string>{"a.fxp", "b.wav"}));
  SetFocus(Item(Control::FileList));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(PumpUntil([&] { return !Cell(1, kLengthColumn).empty(); }));
  // PumpUntil would wait up to 5 seconds; this holds the module to one.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_EQ(Cell(1, kLengthColumn), "0:00.500");
  EXPECT_TRUE(PumpUntil([&] {
    return host_->Home().Exists("MetadataCaches") && !host_->Home().List("MetadataCaches").empty();
  })) << "the folder's cache is written";
}

TEST_F(ExplorerWindow, TheModifiedColumnWritesTimesInTheStoredFormat) {
  // SYSTEMTIME has the weekday between month and day: the first 4 is Thursday, the second the day
  // of the month. The time is thus 4 March 2021, 05:06:07. The lone percent sign in the format
  // must come out as it is.
  WriteFileOf("a.wav", {2021, 3, 4, 4, 5, 6, 7, 0});
  Open(media_.Path(), {{"filedateformat", "$date $hour:$minute 100%"}});
  EXPECT_EQ(Cell(0, kModifiedColumn), "2021-03-04 05:06 100%");
}

TEST_F(ExplorerWindow, AFormatThatComesOutTooLongShowsNothing) {
  // The loop stops at 223 copies of nine characters, 2007 in all.
  std::string format;
  while (format.size() < 2000) format += "$datetime";
  WriteFileOf("a.wav", {2021, 3, 4, 4, 5, 6, 7, 0});
  Open(media_.Path(), {{"filedateformat", format}});
  EXPECT_EQ(Cell(0, kModifiedColumn), "");
  // The row itself must still be there; only the cell with the time is empty.
  EXPECT_EQ(Cell(0, kNameColumn), "a.wav");
}

}  // namespace
