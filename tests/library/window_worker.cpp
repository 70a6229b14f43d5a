// Changes what the user keeps through the module's window, over and over, until it is killed.
#include "tests/library/window_worker.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "foundation/utf8_controls.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "host_api/commands.h"
#include "host_api/messages.h"
#include "host_api/window_ids.h"
#include "tests/library/profile_rewrite.h"
#include "tests/library/write_worker.h"
#include "tests/support/test_host.h"

namespace {

using namespace std::chrono_literals;

constexpr int kUsage = 2;
constexpr auto kJobDeadline = 30s;
constexpr auto kSelectDeadline = 2s;

WorkerProgress* gProgress = nullptr;

void Step() {
  InterlockedIncrement(&gProgress->steps);
}

// What the user types into the host's next name dialog.
std::string gAnswer;

bool AnswerNameDialog(HWND, const char*, const char*, char* buffer, int size) {
  lstrcpynA(buffer, gAnswer.c_str(), size);
  return true;
}

class WindowWorker {
 public:
  explicit WindowWorker(std::string folder)
      : folder_(std::move(folder)),
        host_(test::HostOptions{.replaced = {
                                    {"DoRenameDialogEx", reinterpret_cast<void*>(AnswerNameDialog)},
                                }}) {
    // The settings of the window's place, which the test stores, are not checked. The worker writes
    // none itself.
    host::UseHome(Path("home"));
    ShowWindow(host_.MainWindow(), SW_SHOW);
  }

  void WriteGeneration(int generation) {
    if (!Load()) std::exit(kUsage);
    CheckShortcuts();
    Step();
    InFolderView();
    MoveByDrop();
    InDatabaseView(generation);
    MoveFolderShortcutToTheEnd();
    MakeAndDeleteDatabase();
    // The window writes its settings as it closes.
    host_.Unload();
    host_.Pump();
    Step();
  }

 private:
  std::string Path(std::string_view name) const { return JoinPath(folder_, name); }
  HWND Window() const { return host_.ModuleWindow(); }
  HWND List() const { return GetDlgItem(Window(), Id(Control::FileList)); }
  HWND Tree() const { return GetDlgItem(Window(), Id(Control::FolderTree)); }

  // Until the window's first navigation, which comes from a timer, has shown the last location.
  bool Load() {
    return host_.Load() && host_.PumpUntil([this] {
      return Window() && IsWindowVisible(Window()) && !PathBoxText().empty();
    });
  }

  void Run(Command command) {
    SendMessageW(Window(), WM_COMMAND, Id(command), 0);
    host_.Pump();
  }

  // Until the jobs that the command started, each with a window of its own, have ended.
  void RunJob(Command command) {
    const size_t windows = host_.WindowsOfModule().size();
    Run(command);
    host_.PumpUntil([&] { return host_.WindowsOfModule().size() <= windows; }, kJobDeadline);
    Step();
  }

  int RowCount() const { return ListView_GetItemCount(List()); }
  std::string Name(int row) const {
    char text[4096] = "";
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(List(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  int RowOf(const std::string& name) const {
    for (int row = 0; row < RowCount(); ++row) {
      if (FilePart(Name(row)) == name) return row;
    }
    return -1;
  }
  // True when the rows of those names, and no others, are selected. A list that is filled again
  // meanwhile is looked at anew, so that no command acts on the rows that a refill put there.
  bool Select(const std::function<bool(const std::string&)>& wanted) {
    return host_.PumpUntil(
        [&] {
          ListView_SetItemState(List(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
          for (int row = 0; row < RowCount(); ++row) {
            if (!wanted(std::string(FilePart(Name(row))))) continue;
            ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
          }
          host_.Pump();
          bool any = false;
          for (int row = 0; row < RowCount(); ++row) {
            const bool selected = ListView_GetItemState(List(), row, LVIS_SELECTED);
            if (selected != wanted(std::string(FilePart(Name(row))))) return false;
            any = any || selected;
          }
          return any;
        },
        kSelectDeadline);
  }
  bool Select(const std::string& name) {
    return Select([&](const std::string& shown) { return shown == name; });
  }

  std::string PathBoxText() const {
    char text[4096] = "";
    GetWindowTextA(GetDlgItem(Window(), Id(Control::PathBox)), text, sizeof text);
    return text;
  }
  bool IsSelectedRoot(const std::string& label) const {
    HTREEITEM item = TreeView_GetSelection(Tree());
    while (item && TreeView_GetParent(Tree(), item)) item = TreeView_GetParent(Tree(), item);
    return item && Label(item) == label;
  }

  void GoTo(const std::string& location, const std::function<bool()>& shown) {
    const HWND box = GetDlgItem(Window(), Id(Control::PathBox));
    // This program's copy of the UTF-8 helpers knows the box once it has subclassed it.
    YVK_SubclassComboUTF8(box);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    YVK_SetWindowTextUTF8(box, location.c_str());
    SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(Id(Control::PathBox), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    host_.PumpUntil(shown);
  }

  void Edit(Command command, std::string answer) {
    gAnswer = std::move(answer);
    Run(command);
    Step();
  }

  void InDatabaseView(int generation) {
    // The path box names a database by its title once the view shows it.
    GoTo(Path("home\\MediaDB\\") + kWindowDatabase,
         [this] { return PathBoxText() == kDatabaseTitle && RowCount() >= kWindowFiles; });
    Select(WindowFileName(kFavoredFile));
    Run(Command::SetFavorite);
    Step();
    Run(Command::SetTempMark);
    Step();

    Select(WindowFileName(kEditedFile));
    Edit(Command::EditFieldFirst, Format("take %d", generation));
    // Each command refills the list, which forgets its selection.
    Select(WindowFileName(kEditedFile));
    Edit(Command::EditUserColumnFirst, Format("mood %d", generation));
    OpenItemMenu(RowOf(WindowFileName(kEditedFile)), "Write edited metadata to media");
    Step();

    Select(WindowFileName(kRereadFile));
    host_.User().ClickInMessageBox(IDYES);  // Keep the edits.
    Run(Command::RereadMetadata);
    Step();

    Select(WindowFileName(kMeasuredFile));
    RunJob(Command::CalculatePeak);

    DropOnDatabaseAndRemove();

    // The scan finds the pasted copies, which are deleted from the database's view.
    TreeView_SelectItem(Tree(), Root(kDatabaseTitle));
    RunJob(Command::ScanDatabase);
    RunJob(Command::RescanDatabase);
    host_.PumpUntil([this] { return RowOf(WindowFileName(kFavoredFile)) >= 0; });
    if (Select([](const std::string& name) { return name.find(" copy") != name.npos; })) {
      Run(Command::DeleteFilesUnasked);
    }
    Step();
    RunJob(Command::RemoveMissing);
  }

  // A file from elsewhere, dropped onto the list of the database and taken out of it again.
  void DropOnDatabaseAndRemove() {
    RECT list;
    GetWindowRect(List(), &list);
    SetCursorPos((list.left + list.right) / 2, list.bottom - 5);
    const size_t windows = host_.WindowsOfModule().size();
    DropAtPointer(JoinPath(Path(kDropsFolder), kDroppedFile));
    host_.PumpUntil([&] { return host_.WindowsOfModule().size() <= windows; }, kJobDeadline);
    host_.PumpUntil([this] { return RowOf(kDroppedFile) >= 0; });
    Step();
    if (Select(kDroppedFile)) OpenItemMenu(RowOf(kDroppedFile), "Remove items from database");
    Step();
  }

  // Leaves a pasted copy, which the database's scan takes in.
  void InFolderView() {
    // One of the files may lie in the other folder.
    GoTo(Path("media"),
         [this] { return !IsSelectedRoot(kDatabaseTitle) && RowCount() >= kWindowFiles - 1; });
    const bool renamed = RowOf(RenamedFileName(kRenamedFile)) >= 0;
    Select(renamed ? RenamedFileName(kRenamedFile) : WindowFileName(kRenamedFile));
    Edit(Command::RenameFile,
         std::string(WithoutExtension(renamed ? WindowFileName(kRenamedFile)
                                              : RenamedFileName(kRenamedFile))));

    const std::string pasted = Format("%02d copy.wav", kPastedFile);
    Select(WindowFileName(kPastedFile));
    Run(Command::CopyFiles);
    RECT list;
    GetWindowRect(List(), &list);
    SetCursorPos((list.left + list.right) / 2, (list.top + list.bottom) / 2);
    Run(Command::PasteFiles);
    host_.PumpUntil([&] { return RowOf(pasted) >= 0; });
    Step();
  }

  void OpenMenuOver(HWND control, const RECT& bounds, const std::string& picked) {
    POINT point = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(control, &point);
    host_.User().PickInMenu(picked);
    SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control),
                 MAKELPARAM(point.x, point.y));
    host_.Pump();
  }
  void OpenItemMenu(int row, const std::string& picked) {
    RECT bounds = {};
    ListView_GetItemRect(List(), row, &bounds, LVIR_LABEL);
    OpenMenuOver(List(), bounds, picked);
  }

  std::string Label(HTREEITEM item) const {
    char text[1024] = "";
    TVITEMA request = {};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = text;
    request.cchTextMax = sizeof text;
    SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
    return text;
  }
  std::vector<HTREEITEM> Roots() const {
    std::vector<HTREEITEM> roots;
    for (HTREEITEM item = TreeView_GetRoot(Tree()); item;
         item = TreeView_GetNextSibling(Tree(), item))
      roots.push_back(item);
    return roots;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const HTREEITEM root : Roots()) labels.push_back(Label(root));
    return labels;
  }
  HTREEITEM Root(const std::string& label) const {
    for (const HTREEITEM root : Roots()) {
      if (Label(root) == label) return root;
    }
    return nullptr;
  }
  void OpenTreeMenu(HTREEITEM item, const std::string& picked) {
    RECT bounds = {};
    TreeView_GetItemRect(Tree(), item, &bounds, TRUE);
    OpenMenuOver(Tree(), bounds, picked);
  }

  // As another program drops a file at the pointer.
  void DropAtPointer(const std::string& path) {
    const std::wstring names = Widen(path) + L'\0' + L'\0';
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    SendMessageW(Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    host_.Pump();
  }

  // The moved file goes to the other folder as the user drags it onto that folder's shortcut and
  // presses Alt.
  void MoveByDrop() {
    const std::string name = WindowFileName(kMovedFile);
    const bool inMedia = std::filesystem::exists(Widen(JoinPath(Path("media"), name)));
    const FolderShortcut& from = kFolderShortcuts[inMedia ? 0 : 1];
    const FolderShortcut& to = kFolderShortcuts[inMedia ? 1 : 0];
    HTREEITEM target = Root(to.title);
    if (!target) target = Root(to.folder);
    if (!target) return;
    RECT bounds = {};
    TreeView_GetItemRect(Tree(), target, &bounds, TRUE);
    POINT point = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(Tree(), &point);
    SetCursorPos(point.x, point.y);
    DropTargetQuery query = {point.x, point.y};
    SendMessageW(Window(), kMsgQueryDropTarget, 0, reinterpret_cast<LPARAM>(&query));
    // Alt pressed amid the drag, as the host's loop hands the key to the module.
    PostMessageW(Tree(), WM_SYSKEYDOWN, VK_MENU, 0);
    host_.Pump();
    DropAtPointer(JoinPath(Path(from.folder), name));
    Step();
  }

  // A new database, made from the menu and deleted from the tree, and one that a kill left.
  void MakeAndDeleteDatabase() {
    for (HTREEITEM made; (made = MadeDatabase());) {
      host_.User().ClickInMessageBox(IDOK);
      OpenTreeMenu(made, "Remove shortcut");
      Step();
      if (made == MadeDatabase()) return;
    }
    TreeView_SelectItem(Tree(), nullptr);
    Edit(Command::CreateDatabase, kMadeDatabaseTitle);
  }

  HTREEITEM MadeDatabase() const {
    for (const HTREEITEM root : Roots()) {
      if (IsMadeDatabase(Label(root))) return root;
    }
    return nullptr;
  }

  // The folder shortcut right after the database's leaves, comes back at the end and gets its
  // title again; so does one that a kill kept from coming back.
  void MoveFolderShortcutToTheEnd() {
    constexpr size_t kFirstFolder = 3;
    if (const std::vector<HTREEITEM> roots = Roots(); roots.size() == kFirstFolder + 2) {
      OpenTreeMenu(roots[kFirstFolder], "Remove shortcut");
      Step();
    }
    for (const FolderShortcut& shortcut : kFolderShortcuts) {
      if (Root(shortcut.title)) continue;
      if (!Root(shortcut.folder)) {
        GoTo(Path(shortcut.folder), [] { return true; });
        TreeView_SelectItem(Tree(), nullptr);
        Run(Command::AddShortcut);
        Step();
      }
      gAnswer = shortcut.title;
      if (const HTREEITEM added = Root(shortcut.folder)) OpenTreeMenu(added, "Rename shortcut");
      Step();
    }
  }

  // The roots that any save of the list leaves: the two permanent ones, the database's, then the
  // folder shortcuts in either order, one of them missing or, the last one, without its title.
  void CheckShortcuts() const {
    const std::vector<std::string> labels = Labels();
    const std::vector<std::string> fixed = {"<Project Directory>", "<Track Templates>",
                                            kDatabaseTitle};
    bool whole = labels.size() > fixed.size() && labels.size() <= fixed.size() + 3 &&
                 std::equal(fixed.begin(), fixed.end(), labels.begin());
    std::vector<std::string> folders;
    const size_t end =
        labels.size() - (labels.size() > fixed.size() && IsMadeDatabase(labels.back()));
    for (size_t i = fixed.size(); whole && i < end; ++i) {
      const auto shortcut =
          std::ranges::find_if(kFolderShortcuts, [&](const FolderShortcut& known) {
            return labels[i] == known.title ||
                   (labels[i] == known.folder && i + 1 == labels.size());
          });
      whole = shortcut != kFolderShortcuts.end() &&
              std::ranges::find(folders, shortcut->folder) == folders.end();
      if (whole) folders.emplace_back(shortcut->folder);
    }
    if (whole) return;
    for (const std::string& label : labels) std::fprintf(stderr, "root: %s\n", label.c_str());
    std::exit(kMixedShortcuts);
  }

  std::string folder_;
  test::TestHost host_;
  // The host never lets go of the module, nor does this.
  const HMODULE module_ = YVK_LoadLibraryUTF8(test::BuiltModulePath().c_str());
  // The system rewrites the whole configuration file at each write of the module's or the host's,
  // which a kill may cut short: the test tells those kills apart.
  const ProfileRewriteWatch rewrites_{gProgress->profileRewrite,
                                      {module_, GetModuleHandleW(nullptr)}};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return kUsage;
  gProgress = OpenWorkerProgress(argv[2]);
  if (!gProgress) return kUsage;
  // The test host's own folders, which a kill leaves behind, go with the worker's.
  const std::string temp = JoinPath(argv[1], "temp");
  CreateDirectoryA(temp.c_str(), nullptr);
  SetEnvironmentVariableA("VUVOR_TEST_TEMP", temp.c_str());
  _putenv_s("VUVOR_TEST_TEMP", temp.c_str());

  WindowWorker worker(argv[1]);
  WriteGenerations(*gProgress, std::atoi(argv[3]),
                   [&](int generation) { worker.WriteGeneration(generation); });
}
