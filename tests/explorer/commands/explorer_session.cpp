/*
 * Runs the module inside a test host and turns test steps into the window messages and real input
 * that a user would cause. Replacement host functions record their calls in gIntercepts, then use
 * the test's own answer or, for most of them, pass the call on to the host. Construction resets
 * that shared record and publishes the fixture through gSession for the dialog hook; Start then
 * loads the module and waits for its window. Messages are sent synchronously, so a menu answer is
 * queued before the message that opens the menu. Results are read back from the list, the tree and
 * the stored settings, after pumping messages where work finishes later.
 */
#include "tests/explorer/commands/explorer_session.h"

#include <commctrl.h>

#include <filesystem>
#include <string_view>

#include "foundation/utf8_controls.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "host/function_table.h"
#include "host_api/window_ids.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/held_file.h"

namespace {

// A hook procedure gets no pointer of the caller's, so WatchDialogs finds the running test here.
// Null outside a fixture's lifetime.
ExplorerSession* gSession = nullptr;

// The call is logged with the text that the buffer holds on entry, before an answer overwrites it.
// An answer is cut to size - 1 characters and always ended with a zero; no answer returns false
// and leaves the buffer alone.
bool RenameDialog(HWND owner, const char* title, const char* label, char* buffer, int size) {
  RenameDialogCall call{title, label, buffer, size};
  gIntercepts.renameDialogs.push_back(call);
  if (!gIntercepts.renameDialog) {
    return host::Functions().DoRenameDialogEx(owner, title, label, buffer, size);
  }
  const auto answer = gIntercepts.renameDialog(call);
  if (!answer) return false;
  lstrcpynA(buffer, answer->c_str(), size);
  return true;
}

// The paths are copied into strings first, so the log stays valid after the caller's array is
// gone.
bool DeleteFiles(const char* const* paths, int count, bool recycle) {
  const std::vector<std::string> list(paths, paths + count);
  gIntercepts.deletedLists.push_back(list);
  gIntercepts.deleteRecycled.push_back(recycle);
  if (gIntercepts.deleteFiles) return gIntercepts.deleteFiles(list, recycle);
  return host::Functions().DeleteFiles(paths, count, recycle);
}

void OpenImage(HWND owner, const char* path, const char* description) {
  if (gIntercepts.openImage) return gIntercepts.openImage(owner, path, description);
  host::Functions().OpenImageModal(owner, path, description);
}

void DiskCounters(int bytesRead, int bytesWritten) {
  gIntercepts.diskCounterWrites.push_back(bytesWritten);
  host::Functions().update_disk_counters(bytesRead, bytesWritten);
}

// The block is kept by its size, not as a C string, because it may contain zero bytes. GlobalSize
// can exceed the size asked for, so the copy may have extra bytes at its end.
void DragFiles(HGLOBAL files, DragRenderFunction*) {
  const auto* bytes = static_cast<const char*>(GlobalLock(files));
  gIntercepts.draggedBlocks.emplace_back(bytes, GlobalSize(files));
  GlobalUnlock(files);
}

bool CommandHooks(ActionSection* section, int* command, int* value, int* fineValue,
                  int* relativeMode, HWND window) {
  // Logged before any hook runs, so the list holds the id as it was sent, not the one a hook may
  // put in its place.
  gIntercepts.hookedCommands.push_back(*command);
  if (gIntercepts.commandHook) return gIntercepts.commandHook(*command);
  return host::Functions().kbd_RunCommandThroughHooks(section, command, value, fineValue,
                                                      relativeMode, window);
}

test::HostOptions Options(const std::string& folder,
                          std::set<std::string, std::less<>> hiddenFunctions,
                          const std::map<std::string, void*, std::less<>>& replacedFunctions) {
  test::HostOptions options;
  options.hidden = std::move(hiddenFunctions);
  options.replaced = {
      {"DoRenameDialogEx", reinterpret_cast<void*>(RenameDialog)},
      {"DeleteFiles", reinterpret_cast<void*>(DeleteFiles)},
      {"OpenImageModal", reinterpret_cast<void*>(OpenImage)},
      {"update_disk_counters", reinterpret_cast<void*>(DiskCounters)},
      {"Ole_doDragDrop", reinterpret_cast<void*>(DragFiles)},
      {"kbd_RunCommandThroughHooks", reinterpret_cast<void*>(CommandHooks)},
  };
  // Applied after the table above, so a test's own function wins over the logging one of the same
  // name.
  for (const auto& [name, function] : replacedFunctions) options.replaced[name] = function;
  // Wide enough to show the metadata columns.
  options.settings = {{"visible", "1"},   {"docked", "0"},    {"lastdir", folder},
                      {"window_x", "10"}, {"window_y", "10"}, {"window_w", "1500"},
                      {"window_h", "700"}};
  return options;
}

// This program has its own copy of the UTF-8 window helpers, which knows a combo box only once it
// has subclassed one. The module's boxes are subclassed already: this only teaches it their class.
HWND KnownComboBox(HWND box) {
  YVK_SubclassComboUTF8(box);
  return box;
}

// "#32770" is the window class of standard Windows dialogs. A longer class name is cut to 15
// characters and cannot match by accident.
bool IsDialog(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  return std::string_view(name) == "#32770";
}

// TRUE continues the enumeration and FALSE ends it at the first window that has the progress path
// control. Without a match the caller's handle stays null.
BOOL CALLBACK TakeProgressDialog(HWND window, LPARAM found) {
  if (!GetDlgItem(window, Id(ProgressControl::Path))) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

}  // namespace

std::vector<MessageBoxSeen> ExplorerSession::Boxes() {
  std::vector<MessageBoxSeen> boxes;
  for (const test::Question& box : User().QuestionsOf(test::Question::Kind::MessageBox)) {
    boxes.push_back({box.title, box.text});
  }
  return boxes;
}

// WM_CONTEXTMENU carries screen coordinates, hence the conversion from the control's client space.
// The pick is queued first because the menu opens and closes inside SendMessageW.
void ExplorerSession::OpenMenuOver(HWND control, const RECT& bounds, const std::string& item) {
  POINT point = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  ClientToScreen(control, &point);
  User().PickInMenu(item);
  SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control),
               MAKELPARAM(point.x, point.y));
}

void ExplorerSession::OpenItemMenu(int row, const std::string& item) {
  RECT bounds = {};
  ListView_GetItemRect(List(), row, &bounds, LVIR_LABEL);
  OpenMenuOver(List(), bounds, item);
}

// The message names the list as its window, not the header; only the point, halfway down the
// header, tells the two menus apart.
void ExplorerSession::OpenHeaderMenu(const std::string& item, int x) {
  RECT header = {};
  GetWindowRect(ListView_GetHeader(List()), &header);
  User().PickInMenu(item);
  SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()),
               MAKELPARAM(header.left + x, (header.top + header.bottom) / 2));
}

// Both events carry the same key and only the second gets the key-up flag. SendInput merely queues
// them, so the caller has to pump messages before the window reacts.
void ExplorerSession::Press(WORD key) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

void ExplorerSession::Type(const std::string& text) {
  // VkKeyScanA returns the key in its low byte and the shift state in its high byte. The shift
  // state is dropped, so "A" would be typed as "a".
  for (const char letter : text) Press(static_cast<WORD>(VkKeyScanA(letter) & 0xFF));
}

void ExplorerSession::DoubleClickCell(int row, int column) const {
  RECT cell = {};
  ListView_GetSubItemRect(List(), row, column, LVIR_BOUNDS, &cell);
  POINT point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(List(), &point);
  SetCursorPos(point.x, point.y);
  // Two presses and releases go out in one call, with no delay between them that could exceed the
  // double-click time.
  std::vector<INPUT> inputs;
  for (const DWORD flags :
       {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Other edit controls may have the focus too; one counts as a cell editor only when its user data
// is set.
HWND ExplorerSession::CellEditor() {
  const HWND focus = GetFocus();
  char name[16] = "";
  GetClassNameA(focus, name, sizeof name);
  return std::string_view(name) == "Edit" && GetWindowLongPtrA(focus, GWLP_USERDATA) ? focus
                                                                                     : nullptr;
}

HWND ExplorerSession::ScanDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), TakeProgressDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The module's own dialogs go to the scripted user; the system's, such as the shell's questions,
// come here.
LRESULT CALLBACK ExplorerSession::WatchDialogs(int code, WPARAM wParam, LPARAM lParam) {
  // For HCBT_ACTIVATE, wParam is the window about to be activated. The hook only observes: it
  // passes every event on and returns the next hook's result.
  const auto window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && gSession && gSession->onDialog && IsDialog(window)) {
    gSession->onDialog(window, WindowText(window));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

ExplorerSession::ExplorerSession() : ExplorerSession(std::set<std::string, std::less<>>{}) {}

// files_ is declared before host_, so its path already exists when the host's options are built,
// and the folder outlives the host at destruction. The hook covers this thread only.
ExplorerSession::ExplorerSession(std::set<std::string, std::less<>> hiddenFunctions,
                                 const std::map<std::string, void*, std::less<>>& replacedFunctions)
    : host_(Options(files_.Path(), std::move(hiddenFunctions), replacedFunctions)) {
  gIntercepts = {};
  gSession = this;
  SetWindowsHookExW(WH_CBT, WatchDialogs, nullptr, GetCurrentThreadId());
  ShowWindow(host_.MainWindow(), SW_SHOW);
}

void ExplorerSession::Start() {
  ASSERT_TRUE(host_.Load());
  EXPECT_TRUE(PumpUntil([this] { return Window() && IsWindowVisible(Window()); }));
  // The first navigation comes from a timer.
  Settle();
}

// The file must be held before Load, so that the module's first reads already fail. The "visible"
// setting is then out of reach, so the window is opened by sending the toggle command to the first
// registered command hook.
void ExplorerSession::StartWhileConfigurationHeld(UniqueHandle& held) {
  held = HoldFile(host::IniPath());
  ASSERT_TRUE(held);
  ASSERT_TRUE(host_.Load());
  host_.Registered().commandHooks.at(0)(Id(Command::ToggleWindow));
  ASSERT_TRUE(PumpUntil([this] { return Window() && IsWindowVisible(Window()); }));
}

void ExplorerSession::Stop() {
  host_.Unload();
}

void ExplorerSession::WriteSetting(const std::string& key, const std::string& value) const {
  host_.SetSetting(key, value);
}

// A missing key reads as "", the same as a key stored empty.
std::string ExplorerSession::ReadSetting(const std::string& key) const {
  return host_.Setting(key).value_or("");
}

std::string ExplorerSession::AddDatabase(const std::string& name, const std::string& lines) const {
  return Home().Write("MediaDB/" + name + ".TervoxFileList", lines);
}

std::string ExplorerSession::CacheFiles() const {
  std::string text;
  std::error_code none;
  const std::filesystem::path folder(Widen(Home().Path("MetadataCaches")));
  // With the error code, a cache folder that does not exist gives an empty range instead of an
  // exception. The order of the files is unspecified, so search the text rather than compare it
  // whole.
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder, none)) {
    if (file.is_regular_file()) text += ReadLines(Narrow(file.path().native()));
  }
  return text;
}

std::string ExplorerSession::ReadLines(const std::string& path) {
  std::string text = ReadWholeFile(path);
  std::erase(text, '\r');
  return text;
}

ExplorerSession::~ExplorerSession() {
  // Cleared before the members are destroyed, so a dialog that appears while the host shuts down
  // no longer reaches onDialog.
  gSession = nullptr;
  // Wine may hold up the end of a program that still owns the clipboard.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

bool ExplorerSession::PumpUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds deadline) {
  if (host_.PumpUntil(done, deadline)) return true;
  ADD_FAILURE() << "gave up waiting";
  return false;
}

// Calls the host's pump directly, since running out of time is the normal end here and must not
// count as a failure.
void ExplorerSession::Settle(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  host_.PumpUntil([end] { return std::chrono::steady_clock::now() >= end; }, time);
}

// Silent, mono, 16 bits at 44100 Hz, 0.1 s long.
std::string ExplorerSession::WriteWave(const std::string& name, const std::string& title) const {
  constexpr int kWaveRate = 44100;
  return files_.Write(name, WaveFile(std::vector<double>(kWaveRate / 10), kWaveRate, 1, title));
}

// The selection is cleared so that the box holds typed text and not a list entry. Setting text
// from code sends no selection notice, so it is sent by hand. Only the row count is awaited: a
// list that already has that many rows ends the wait at once.
void ExplorerSession::GoTo(const std::string& location, std::optional<int> rows) {
  const HWND box = KnownComboBox(GetDlgItem(Window(), Id(Control::PathBox)));
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  YVK_SetWindowTextUTF8(box, location.c_str());
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(Id(Control::PathBox), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
  if (rows) {
    PumpUntil([&] { return RowCount() == *rows; });
  } else {
    Settle();
  }
}

void ExplorerSession::Run(Command command) {
  // A zero high word and a null lParam make this look like a menu choice, not a control's
  // notification.
  SendMessageW(Window(), WM_COMMAND, Id(command), 0);
}

HWND ExplorerSession::Window() const {
  return host_.ModuleWindow();
}

HWND ExplorerSession::List() const {
  return GetDlgItem(Window(), Id(Control::FileList));
}

// -1 rather than 0 without a list, so that waiting for an empty list cannot succeed before the
// list exists.
int ExplorerSession::RowCount() const {
  return List() ? ListView_GetItemCount(List()) : -1;
}

int ExplorerSession::RowOf(const std::string& name) const {
  for (int row = 0; row < RowCount(); ++row) {
    if (Cell(row, 0) == name) return row;
  }
  return -1;
}

// The buffer starts empty, so a cell that cannot be read gives "". Text beyond 4095 bytes is cut.
std::string ExplorerSession::Cell(int row, int column) const {
  char text[4096] = "";
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(List(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

int ExplorerSession::ImageOf(int row) const {
  LVITEMA item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = -1;
  SendMessageA(List(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.iImage;
}

HWND ExplorerSession::Tree() const {
  return GetDlgItem(Window(), Id(Control::FolderTree));
}

std::string ExplorerSession::Label(HTREEITEM item) const {
  char text[1024] = "";
  TVITEMA request = {};
  request.mask = TVIF_TEXT;
  request.hItem = item;
  request.pszText = text;
  request.cchTextMax = sizeof text;
  SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
  return text;
}

// Takes direct children only, in the order the tree shows them. A folder whose children have not
// been inserted yet gives an empty result; HasExpandButton reads the item's own flag instead.
std::vector<HTREEITEM> ExplorerSession::TreeItems(HTREEITEM parent) const {
  std::vector<HTREEITEM> items;
  HTREEITEM item = parent ? TreeView_GetChild(Tree(), parent) : TreeView_GetRoot(Tree());
  for (; item; item = TreeView_GetNextSibling(Tree(), item)) items.push_back(item);
  return items;
}

std::vector<std::string> ExplorerSession::Labels(HTREEITEM parent) const {
  std::vector<std::string> labels;
  for (const HTREEITEM item : TreeItems(parent)) labels.push_back(Label(item));
  return labels;
}

HTREEITEM ExplorerSession::TreeItem(const std::string& label, HTREEITEM parent) const {
  for (const HTREEITEM item : TreeItems(parent)) {
    if (Label(item) == label) return item;
  }
  ADD_FAILURE() << "no tree item " << label;
  return nullptr;
}

bool ExplorerSession::HasExpandButton(HTREEITEM item) const {
  TVITEMA request = {};
  request.mask = TVIF_CHILDREN;
  request.hItem = item;
  SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
  return request.cChildren != 0;
}

std::string ExplorerSession::SelectedLabel() const {
  // With nothing selected the item is null, the request fails and the label is "".
  return Label(TreeView_GetSelection(Tree()));
}

std::string ExplorerSession::PathBox() const {
  return WindowText(KnownComboBox(GetDlgItem(Window(), Id(Control::PathBox))));
}

void ExplorerSession::OpenTreeMenu(HTREEITEM item, const std::string& picked) {
  RECT bounds = {};
  // TRUE asks for the rectangle of the text alone, so the click lands on the label and not beside
  // it.
  TreeView_GetItemRect(Tree(), item, &bounds, TRUE);
  OpenMenuOver(Tree(), bounds, picked);
}

// Entries are numbered from 0: two shortcuts give NbShortcuts=2, then Shortcut0 and ShortcutT0,
// Shortcut1 and ShortcutT1.
void ExplorerSession::WriteShortcuts(
    const std::vector<std::pair<std::string, std::string>>& shortcuts) const {
  WriteSetting("NbShortcuts", std::to_string(shortcuts.size()));
  for (size_t i = 0; i < shortcuts.size(); ++i) {
    WriteSetting("Shortcut" + std::to_string(i), shortcuts[i].first);
    WriteSetting("ShortcutT" + std::to_string(i), shortcuts[i].second);
  }
}

std::vector<std::string> ExplorerSession::SelectedNames() const {
  std::vector<std::string> names;
  // The search begins after the given row, so -1 includes row 0, and it returns -1 when no
  // selected row is left.
  for (int row = -1; (row = ListView_GetNextItem(List(), row, LVNI_SELECTED)) >= 0;) {
    names.push_back(Cell(row, 0));
  }
  return names;
}

void ExplorerSession::Select(std::initializer_list<std::string> names) {
  // Row -1 addresses all rows, so the old selection goes first; an empty list of names just clears
  // it. Each name then takes the focus in turn, which leaves it on the last one. A missing name
  // stops here with the earlier ones still selected.
  ListView_SetItemState(List(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (const std::string& name : names) {
    const int row = RowOf(name);
    ASSERT_GE(row, 0) << name;
    ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}
