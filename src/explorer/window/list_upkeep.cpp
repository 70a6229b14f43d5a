#include "explorer/window/list_upkeep.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "explorer/commands/write_metadata.h"
#include "explorer/list/list_control.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/controls.h"
#include "explorer/window/window_settings.h"
#include "explorer/window/window_state.h"
#include "foundation/ascii.h"
#include "foundation/scope_guard.h"
#include "library/list_file.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"

namespace {

// Entries whose lookup gave no final answer. Trying them on every tick would starve the rows below.
EntryList gUnanswered;

void SelectRootNamed(std::string_view location) {
  const auto match = std::ranges::find_if(gShortcuts, [&](const auto& shortcut) {
    return EqualsNoCase(shortcut->GetTargetDisplayName(), location);
  });
  if (match == gShortcuts.end()) return;
  const HTREEITEM root = FolderTree_FindRootByParam(MainControl(Control::FolderTree), match->get());
  const ScopedCount guard(gTreeSelectGuard);
  if (root) SendToControl(Control::FolderTree, TVM_SELECTITEM, TVGN_CARET, root);
}

bool NeedsLookup(const MediaListEntry* entry) {
  return entry && IsLibraryKind(entry->kind) && !entry->info && !entry->infoResolved &&
         std::ranges::find(gUnanswered, entry, &RefPtr<MediaListEntry>::get) == gUnanswered.end();
}

// Timer 100 writes a folder's cache once, when the rows first in sight are done, and then only as
// the view leaves the folder: rewriting up to 10,001 records after every screenful would cost more
// than the lookups. What is looked up in between stays in the open cache, which is saved when it is
// closed and when the module is unloaded.
struct CacheUpkeep {
  std::string folder;
  bool written = false;
  bool changed = false;  // Lookups that the file does not hold yet.
};
CacheUpkeep gCacheUpkeep;

void FollowFolder(std::string_view folder) {
  if (folder == gCacheUpkeep.folder) return;
  if (gCacheUpkeep.changed) MetaCache_Flush(gCacheUpkeep.folder);
  gCacheUpkeep = {std::string(folder)};
}

void WriteCacheOnce() {
  if (gCacheUpkeep.written || !gCacheUpkeep.changed) return;
  MetaCache_Flush(gCacheUpkeep.folder);
  gCacheUpkeep.written = true;
  gCacheUpkeep.changed = false;
}

std::optional<int> FirstVisibleRowToLoad() {
  const auto top = static_cast<int>(SendToControl(Control::FileList, LVM_GETTOPINDEX));
  const auto count = static_cast<int>(SendToControl(Control::FileList, LVM_GETCOUNTPERPAGE));
  for (int row = top; row < top + count; ++row) {
    if (NeedsLookup(gExplorerView.EntryAt(row))) return row;
  }
  return std::nullopt;
}

}  // namespace

void Explorer_NavigateFirst() {
  gTreeOpenPending = false;
  StopTimer(Timer::OpenTreeItem);
  if (!IsWindowVisible(gMainWindow)) return;

  StopTimer(Timer::FirstNavigation);
  const std::string location = Explorer_LastLocation();
  Explorer_GoToPath(location, {}, /*selectInTree=*/true);
  SelectRootNamed(location);
  Explorer_NoteFirstLocation();
}

void Explorer_LoadVisibleRow() {
  // An entry that the view has let go of was replaced by a reload, and gets a new chance.
  std::erase_if(gUnanswered, [](const auto& entry) { return entry->RefCount() == 1; });
  FollowFolder(gExplorerView.Folder());
  if (!Explorer_HasFocus() || gExplorerView.IsDatabase()) return;

  const std::optional<int> row = FirstVisibleRowToLoad();
  if (!row) return WriteCacheOnce();
  const RefPtr entry(gExplorerView.EntryAt(*row));
  gCacheUpkeep.changed = true;
  if (MediaInfo_ResolveEntry(gExplorerView.Folder(), *entry)) {
    FileList_RedrawRow(*row);
  } else if (!entry->infoResolved) {
    gUnanswered.push_back(entry);
  }
}

void Explorer_WatchListFile() {
  if (gMetadataWriteGuard > 0 || !MediaDB_RememberListFileStamp(gExplorerView)) return;
  // While the user works in the window, the change is taken for one of the window's own.
  if (Explorer_HasFocus()) return;
  gLastSearchEntries.clear();
  gLastSearchStale = true;
  gExplorerView.Refresh(LocationRead::Always);
}
