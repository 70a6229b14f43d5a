#include "explorer/commands/file_commands.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "explorer/list/list_control.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/prompt.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host_api/host_functions.h"
#include "library/deleted_file.h"
#include "library/file_rename.h"
#include "preview/engine/preview_stop.h"

namespace {

constexpr size_t kMaxNewFolderName = 511;
constexpr size_t kMaxFolderName = 1023;

constexpr KindFilter kNoDrives = KindFilter::AtLeast(MediaFileKind::Folder);

enum class Disposal { Recycle, Delete };

// Selects the row, or the last one when the list has become shorter.
void SelectRowNear(int row) {
  if (gExplorerView.RowCount() == 0) return;
  FileList_SetRowState(std::min(row, gExplorerView.RowCount() - 1), LVIS_SELECTED, LVIS_SELECTED);
}

void ShowChangesOnDisk() {
  FolderTree_RefreshAll();
  Explorer_RefreshView(LocationRead::Always);
}

std::string DeleteQuestion(std::span<const std::string> paths, Disposal disposal) {
  const bool recycle = disposal == Disposal::Recycle;
  const int count = static_cast<int>(paths.size());
  std::string question =
      count == 1 ? YVK_LocalizeText(recycle ? "Recycle 1 file?" : "Delete 1 file?")
                 : Format(YVK_LocalizeText(recycle ? "Recycle %d files?" : "Delete %d files?",
                                           kTextContext, TextKind::Format),
                          count);
  question += "\r\n";

  // The last line counts the rest, unless that is a single file.
  constexpr int kLines = 5;
  const int named = count <= kLines ? count : kLines - 1;
  for (const std::string& path : paths.first(named)) question += "\r\n" + path;
  if (named < count) {
    question += "\r\n" + Format(YVK_LocalizeText("+ %d more files", kTextContext, TextKind::Format),
                                count - named);
  }
  return question;
}

bool ConfirmDelete(const std::string& question) {
  return YVK_MessageBoxUTF8(gMainWindow, question.c_str(), YVK_LocalizeText("Confirm Delete"),
                            MB_OKCANCEL) == IDOK;
}

void DeleteThroughHost(std::span<const std::string> paths, Disposal disposal) {
  if (!DeleteFiles) return;
  std::vector<const char*> texts;
  for (const std::string& path : paths) texts.push_back(path.c_str());
  DeleteFiles(texts.data(), static_cast<int>(texts.size()), disposal == Disposal::Recycle);
}

// Of each path, whether a file or folder is there.
std::vector<bool> WhichAreThere(std::span<const std::string> paths) {
  std::vector<bool> there;
  there.reserve(paths.size());
  for (const std::string& path : paths) there.push_back(YVK_StatUTF8(path.c_str()).has_value());
  return there;
}

// A file that could not be deleted, also one on a drive that cannot be reached or on another disk
// than the one scanned, keeps its place in the database with its edits. One that was there before
// the host deleted it, and whose folder still answers, is gone, even when nothing else that the
// database lists is left to show which disk is in.
void ForgetDeletedEntries(const Selection& selection, const std::vector<bool>& wereThere) {
  if (!gExplorerView.IsDatabase()) return;
  DeletedFileCheck deletedFiles(gExplorerView.rootPaths, gExplorerView.entries);
  EntryList gone;
  for (size_t i = 0; i < selection.paths.size(); ++i) {
    const std::string& path = selection.paths[i];
    const bool deletedNow =
        wereThere[i] && YVK_IsMissingUTF8(path.c_str(), JoinPath(FolderPart(path), {}));
    if (deletedNow || deletedFiles.IsDeleted(path)) gone.push_back(selection.entries[i]);
  }
  gExplorerView.RemoveEntriesFromDatabase(gone);
}

// None too for a name that would lead to another folder.
std::optional<std::string> AskFolderName(const char* title, std::string_view initial,
                                         size_t maxBytes) {
  auto name = PromptForName(gMainWindow, title, initial, maxBytes);
  return name && IsPlainFileName(*name) ? name : std::nullopt;
}

// By its full path, so that no program of that name in a browsed folder is started instead.
std::string FileBrowserProgram() {
  wchar_t folder[MAX_PATH] = L"";
  GetWindowsDirectoryW(folder, MAX_PATH);
  return JoinPath(Narrow(folder), "explorer.exe");
}

}  // namespace

void Explorer_RenameSelectedFile() {
  const std::optional<int> row = Explorer_FirstSelectedRow();
  if (!row) return;
  const ItemPath item = gExplorerView.GetItemPath(*row);
  if (!kNoDrives.Accepts(item.kind)) return;

  FileOps_RenameSelectedFile(item.path);
  SelectRowNear(*row);
  if (item.kind == MediaFileKind::Folder) FolderTree_BuildRoots();
  gExplorerView.Refresh(LocationRead::NotAgain);
}

void Explorer_DeleteSelectedFiles(Command command) {
  const bool asks = command == Command::RecycleFiles || command == Command::DeleteFiles;
  const bool recycles = command == Command::RecycleFiles || command == Command::RecycleFilesUnasked;
  const Disposal disposal = recycles ? Disposal::Recycle : Disposal::Delete;

  const Selection selection = gExplorerView.GetSelection(kNoDrives);
  if (selection.paths.empty()) return;
  const int firstRow = Explorer_FirstSelectedRow().value_or(0);

  Preview_StopAll(true);
  if (asks && !ConfirmDelete(DeleteQuestion(selection.paths, disposal))) return;

  Explorer_SelectRows({});
  const std::vector<bool> wereThere = WhichAreThere(selection.paths);
  DeleteThroughHost(selection.paths, disposal);
  ForgetDeletedEntries(selection, wereThere);
  ShowChangesOnDisk();
  SelectRowNear(firstRow);
}

void Explorer_CreateFolder() {
  if (!gExplorerView.IsFolder()) return;
  const std::string parent(gExplorerView.path);
  const auto name = AskFolderName("Create folder", "", kMaxNewFolderName);
  if (!name) return;

  YVK_CreateDirectoryUTF8(JoinPath(parent, *name).c_str());
  ShowChangesOnDisk();
}

void Explorer_RenameTreeFolder() {
  const HWND tree = MainControl(Control::FolderTree);
  const HTREEITEM item = TreeView_GetSelection(tree);
  if (!item || FolderTree_ShortcutOf(tree, item)) return;
  const auto oldPath = FolderTree_GetItemPath(tree, item);
  if (!oldPath) return;
  const auto name = AskFolderName("Rename folder", FilePart(*oldPath), kMaxFolderName);
  if (!name) return;

  const std::string newPath = JoinPath(FolderPart(*oldPath), *name);
  if (!YVK_MoveFileUTF8(oldPath->c_str(), newPath.c_str())) return;
  FolderTree_SetLabel(tree, item, *name);
  Explorer_AddPathToHistory(newPath);
}

void Explorer_DeleteTreeFolder() {
  const HWND tree = MainControl(Control::FolderTree);
  const HTREEITEM item = TreeView_GetSelection(tree);
  const auto path = item ? FolderTree_GetItemPath(tree, item) : std::nullopt;
  if (!path) return;
  if (!ConfirmDelete(Format("%s\r\n\r\n%s", YVK_LocalizeText("Recycle folder?"), path->c_str()))) {
    return;
  }

  DeleteThroughHost({&*path, 1}, Disposal::Recycle);
  ShowChangesOnDisk();
}

void Explorer_ShowSelectionInFileBrowser() {
  const EntryList media = gExplorerView.GetSelectedEntries(KindFilter::Only(MediaFileKind::Media));
  if (!media.empty()) Explorer_ShowInFileBrowser(gExplorerView.GetItemPath(*media.front()));
}

void Explorer_ShowInFileBrowser(std::string_view path) {
  // No real path holds a quote, but a list file can, and it would add to the command line.
  if (path.find('"') != std::string_view::npos) return;
  const std::string parameters = "/select,\"" + std::string(path) + '"';
  YVK_ShellExecuteUTF8(gMainWindow, nullptr, FileBrowserProgram().c_str(), parameters.c_str(),
                       nullptr, SW_SHOW);
}
