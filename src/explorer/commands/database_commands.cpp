/*
 * Creates media databases and starts scans of those that the shortcuts point to. A shortcut is
 * first resolved to a list file, and shortcuts without one are passed over. Scanning all databases
 * starts one job and puts the rest in gScanQueue while the progress dialog exists.
 */
#include "explorer/commands/database_commands.h"

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/location_paths.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/prompt.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/list_path.h"
#include "library/scan_job.h"

namespace {

constexpr size_t kMaxNameBytes = 1023;

std::optional<std::string> ListFileOf(const ShortcutEntry& shortcut) {
  return MediaDB_ResolveListPath(shortcut.GetTargetDisplayName());
}

void ShowQueueLength() {
  if (!gScanDialog || gScanQueue.empty()) return;
  // The queue holds only the waiting databases, so the running one is added: two in the queue are
  // shown as 3.
  const std::string text =
      Format(YVK_LocalizeText("Updating %d databases",
                              YVK_DialogTextContext(Dialog::Progress).c_str(), TextKind::Format),
             static_cast<int>(gScanQueue.size()) + 1);
  YVK_SetDlgItemTextUTF8(gScanDialog, Id(ProgressControl::Status), text.c_str());
}

}  // namespace

void Explorer_CreateEmptyDatabase() {
  if (!ProjectCreateFileWrite) return;
  const auto name = PromptForName(gMainWindow, "Create new database",
                                  YVK_LocalizeText("DB: unnamed database"), kMaxNameBytes);
  if (name) MediaDB_CreateDatabase(*name);
}

void Explorer_CreateDatabaseFromLocation() {
  if (gExplorerView.IsDatabase()) return;
  const std::string folder = MediaDB_PathComboToListFile();
  // This entry is no folder of its own, so no database is made from it.
  if (folder == Explorer_MyComputerName()) return;
  Explorer_CreateDatabaseFromFolder(folder);
}

void Explorer_CreateDatabaseFromFolder(std::string_view folder) {
  MediaDB_CreateDatabase(MediaDB_TitleFor(folder), folder);
}

void Explorer_ScanSelectedDatabase(ScanModes mode) {
  const HWND tree = MainControl(Control::FolderTree);
  const ShortcutEntry* shortcut = FolderTree_ShortcutOf(tree, TreeView_GetSelection(tree));
  if (!shortcut) return;
  if (const auto listFile = ListFileOf(*shortcut)) ScanJob::StartOnListFile(*listFile, mode);
}

void Explorer_ScanAllDatabases(ScanModes mode) {
  // The paths are copied out before the first scan starts, so the second loop does not depend on
  // gShortcuts.
  std::vector<std::string> listFiles;
  for (const auto& shortcut : gShortcuts) {
    if (auto listFile = ListFileOf(*shortcut)) listFiles.push_back(std::move(*listFile));
  }

  bool started = false;
  for (const std::string& listFile : listFiles) {
    // Queues only behind a scan that did start. If the first of three files fails to start and the
    // second succeeds, the third is queued; with no dialog left, it is started directly.
    if (started && gScanDialog) {
      gScanQueue.push_back(listFile);
    } else if (ScanJob::StartOnListFile(listFile, mode)) {
      started = true;
    }
  }
  ShowQueueLength();
}
