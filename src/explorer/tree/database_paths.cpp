#include "explorer/tree/database_paths.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "explorer/view/explorer_view.h"
#include "explorer/view/location_paths.h"
#include "foundation/ascii.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "host_api/host_functions.h"
#include "library/list_file.h"
#include "library/scan_job.h"

namespace {

// A scan that went on would later write its own idea of the list over the change.
std::optional<ListContent> ReadForChange(const std::string& listPath) {
  ScanJob::EndIfFilling(listPath);
  return MediaDB_ReadListForChange(listPath);
}

// The host starts at the last folder, and writes the chosen one over it.
std::optional<std::string> AskForFolder() {
  constexpr char kLastFolderKey[] = "lastaddpath";
  constexpr size_t kFolderBytes = 2048;
  constexpr int kKeepCurrentFolder = 1;
  if (!YVK_ChooseDirectory) return std::nullopt;
  char folder[kFolderBytes] = "";
  Settings_ReadText(kLastFolderKey, "", kFolderBytes).copy(folder, kFolderBytes - 1);
  const bool chosen = YVK_ChooseDirectory(gMainWindow, YVK_LocalizeText("Add path"), folder, folder,
                                          kFolderBytes, kKeepCurrentFolder) != 0;
  if (!chosen || !*folder) return std::nullopt;
  Settings_WriteEscapedText(kLastFolderKey, folder);
  return folder;
}

}  // namespace

void Explorer_AddPathToDatabase(const std::string& listPath) {
  const std::optional<std::string> folder = AskForFolder();
  if (!folder) return;
  std::optional<ListContent> database = ReadForChange(listPath);
  if (!database) return;

  // A list may name the folder only after its first file, where the edit would not see it.
  if (!IsAmongNoCase(*folder, database->rootPaths))
    MediaDB_EditListFile(listPath, {.newRoots = {*folder}});
  ScanJob::Start(listPath, std::move(*database), {*folder}, {});
}

void Explorer_RemovePathFromDatabase(const std::string& listPath, const std::string& folder) {
  std::optional<ListContent> database = ReadForChange(listPath);
  if (!database) return;
  if (std::ranges::find(database->rootPaths, folder) == database->rootPaths.end()) return;

  ListEdit edit;
  bool dropped = false;
  edit.dropsRoot = [&](std::string_view root) {
    return root == folder && !std::exchange(dropped, true);
  };
  edit.editFile = [&folder](MediaListEntry& entry) {
    return Explorer_PathBelowRoot(folder, entry.path) ? EntryFate::Remove : EntryFate::Keep;
  };
  MediaDB_EditListFile(listPath, edit);
  Explorer_RefreshView(LocationRead::Always);
}
