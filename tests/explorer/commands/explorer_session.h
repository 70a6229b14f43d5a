// The reference host with the module loaded, in the test's own process, on a home folder of its
// own. A test drives the module's window as a user would, through its commands and controls, and
// watches or replaces the host functions in `gIntercepts`.
//
// The test host's scripted user answers the module's message boxes, menus and dialogs; a dialog
// of the system that the host opens is handed to `onDialog`.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utf8_windows.h"
#include "foundation/windows_handle.h"
#include "host_api/commands.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"

struct RenameDialogCall {
  std::string title;
  std::string label;
  std::string text;
  int size = 0;
};

struct Intercepts {
  // The answer typed into the host's name dialog; none cancels it.
  std::function<std::optional<std::string>(const RenameDialogCall&)> renameDialog;
  std::vector<RenameDialogCall> renameDialogs;

  // Null means the host's own deletion.
  std::function<bool(const std::vector<std::string>& paths, bool recycle)> deleteFiles;
  std::vector<std::vector<std::string>> deletedLists;
  std::vector<bool> deleteRecycled;

  std::function<void(HWND owner, const char* path, const char* description)> openImage;
  std::vector<int> diskCounterWrites;

  // The bytes of each block handed to the host's drag loop, which then ends at once.
  std::vector<std::string> draggedBlocks;

  // A command hook of the host, which sees every command of the window first: true takes the
  // command, and it may change the id. Null leaves the host's own hooks.
  std::function<bool(int& command)> commandHook;
  // The ids that reached the hook, in order.
  std::vector<int> hookedCommands;
};

inline Intercepts gIntercepts;

struct MessageBoxSeen {
  std::string title;
  std::string text;
};

class ExplorerSession : public testing::Test {
 protected:
  ExplorerSession();
  // With a host that lacks these functions, and offers these others in place of its own; those
  // are not logged.
  explicit ExplorerSession(std::set<std::string, std::less<>> hiddenFunctions,
                           const std::map<std::string, void*, std::less<>>& replacedFunctions = {});
  ~ExplorerSession() override;

  // Loads the module, which shows its window on the test's folder. Before it, a test may make
  // the files and databases that the module finds as it starts.
  void Start();
  // The same while another program holds the host's configuration file, as a backup or a virus
  // scanner may: the module reads every setting as its default, and the window is opened as the
  // user opens it. The hold ends when `held` does.
  void StartWhileConfigurationHeld(UniqueHandle& held);
  // Unloads the module, whose window writes what it keeps at close.
  void Stop();
  // A setting of the module, as the host's configuration holds it.
  void WriteSetting(const std::string& key, const std::string& value) const;
  std::string ReadSetting(const std::string& key) const;
  const TempFolder& Home() const { return host_.Home(); }
  // For what a test watches or does beyond the window: the host's calls, unloading the module.
  test::TestHost& Host() { return host_; }
  const test::TestHost& Host() const { return host_; }
  // A list file in the module's database folder; returns its full path.
  std::string AddDatabase(const std::string& name, const std::string& lines) const;
  // The text of every metadata cache file, with line ends as "\n".
  std::string CacheFiles() const;
  // The same for one file.
  static std::string ReadLines(const std::string& path);

  // Until `done` holds; fails the test when it still does not after the deadline.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Whatever is queued now, and what follows from it within a short while.
  void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(700));

  // Through the path box, as a user types a location. Waits until the list shows `rows` rows,
  // or for a while when that is not known.
  void GoTo(const std::string& location, std::optional<int> rows = std::nullopt);
  void Run(Command command);

  HWND Window() const;
  HWND List() const;
  int RowCount() const;
  // The row that shows this name in the first column; -1 when none does.
  int RowOf(const std::string& name) const;
  std::string Cell(int row, int column) const;
  // The row's small image, as the list asks for it.
  int ImageOf(int row) const;
  std::vector<std::string> SelectedNames() const;
  void Select(std::initializer_list<std::string> names);
  // The file list's menu, as a right-click on the row opens it, and the item picked from it.
  void OpenItemMenu(int row, const std::string& item);
  // The same for the menu of the list's header, right-clicked `x` pixels from its left edge.
  void OpenHeaderMenu(const std::string& item, int x = 20);
  // Presses a key with the real keyboard.
  static void Press(WORD key);
  // Types lower-case letters and digits with the real keyboard.
  static void Type(const std::string& text);
  // Double-clicks the cell with the real mouse.
  void DoubleClickCell(int row, int column) const;
  // The editor over a cell of the list while it has the focus, or null.
  static HWND CellEditor();
  // A scan job's progress dialog, shown or not yet, or null.
  static HWND ScanDialog();

  HWND Tree() const;
  std::string Label(HTREEITEM item) const;
  // The items below `parent`, or the roots for null.
  std::vector<HTREEITEM> TreeItems(HTREEITEM parent = nullptr) const;
  std::vector<std::string> Labels(HTREEITEM parent = nullptr) const;
  // The first item below `parent` with this label; fails the test when there is none.
  HTREEITEM TreeItem(const std::string& label, HTREEITEM parent = nullptr) const;
  bool HasExpandButton(HTREEITEM item) const;
  std::string SelectedLabel() const;
  std::string PathBox() const;
  // The tree's menu, as a right-click on the item opens it, and the item picked from it.
  void OpenTreeMenu(HTREEITEM item, const std::string& picked);
  // Stores the shortcut list that the window loads as it starts: targets with their titles.
  void WriteShortcuts(const std::vector<std::pair<std::string, std::string>>& shortcuts) const;

  // A short silent mono wave file, with a title when one is given; returns its full path.
  std::string WriteWave(const std::string& name, const std::string& title = {}) const;

  // What the message boxes said, in order.
  std::vector<MessageBoxSeen> Boxes();
  test::ScriptedUser& User() { return host_.User(); }
  // Sees every dialog that is not the module's as it appears, with its title.
  std::function<void(HWND dialog, const std::string& title)> onDialog;

  TempFolder files_;

 private:
  test::TestHost host_;

  // Right-clicks the middle of `bounds`, in the control's client space, and picks `item`.
  void OpenMenuOver(HWND control, const RECT& bounds, const std::string& item);

  static LRESULT CALLBACK WatchDialogs(int code, WPARAM wParam, LPARAM lParam);
};
