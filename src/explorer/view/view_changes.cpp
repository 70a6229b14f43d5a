// The changes that commands make to the view's entries.

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "foundation/ascii.h"
#include "library/list_bases.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/scan_job.h"
#include "preview/engine/preview_state.h"

namespace {

// A file that another program changed in the list since the view had it stays, with its change.
// The edit holds all that it needs, for a list that keeps it to make later.
FileEdit RemovalFromList(const EntryList& removed, const ListBases& bases) {
  struct Removal {
    RefPtr<MediaListEntry> shown;
    std::optional<ListedBase> base;
  };
  const auto removals =
      std::make_shared<std::unordered_map<std::string, Removal, NoCaseHash, NoCaseEqual>>();
  for (const auto& entry : removed) {
    const ListedBase* const base = bases.Find(*entry);
    removals->try_emplace(std::string(entry->path.View()),
                          Removal{entry, base ? std::optional(*base) : std::nullopt});
  }
  return [removals](MediaListEntry& listed) {
    const auto found = removals->find(listed.path.View());
    if (found == removals->end()) return EntryFate::Keep;
    const Removal& removal = found->second;
    const ListedBase* const base = removal.base ? &*removal.base : nullptr;
    return MediaDB_LeavesList(listed, *removal.shown, base) ? EntryFate::Remove : EntryFate::Keep;
  };
}

}  // namespace

void ExplorerView::FindAgain(Selection& selection) const {
  std::unordered_set<const MediaListEntry*> lost;
  for (const auto& entry : selection.entries) lost.insert(entry.get());
  for (const auto& entry : entries) lost.erase(entry.get());
  if (lost.empty()) return;

  std::unordered_map<std::string_view, size_t, NoCaseHash, NoCaseEqual> positions;
  for (size_t i = 0; i < selection.entries.size(); ++i) {
    if (lost.contains(selection.entries[i].get())) positions[selection.paths[i]] = i;
  }
  for (const auto& entry : entries) {
    const auto found = positions.find(GetItemPath(*entry));
    if (found != positions.end()) selection.entries[found->second] = entry;
  }
}

void ExplorerView::MarkPreviewedFile() {
  if (gLastPreviewPath.IsEmpty()) return;
  gTempMarks.Set(gLastPreviewPath, true);

  const int row = FileList_FocusedRow();
  MediaListEntry* entry = EntryAt(row);
  if (!entry || entry->tempMark || gLastPreviewPath != GetItemPath(*entry)) return;
  entry->tempMark = true;
  FileList_RedrawRow(row);
}

void ExplorerView::RemoveEntriesFromDatabase(const EntryList& removed) {
  const auto listPath = MediaDB_ResolveListPath(path);
  if (removed.empty() || !listPath) return;
  ScanJob::EndIfFilling(*listPath);
  // The list is edited in place, and so keeps whatever changed in it since the view read it: a view
  // that does not hold the list as it stands reads it again afterwards.
  const bool heldAsItStands = HoldsLocationAsItStands();

  const FileEdit removal = RemovalFromList(removed, bases);
  // A list that cannot take the removal now keeps it, and shows it to whoever reads it meanwhile.
  if (!MediaDB_EditListFile(*listPath, {.editFile = removal}))
    MediaDB_EditListFileOrKeep(*listPath, removal);
  MediaDB_RememberListFileStamp(*this);
  for (const auto& entry : removed) bases.Forget(*entry);
  if (!heldAsItStands) return Refresh(LocationRead::Always);

  std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> removedPaths;
  for (const auto& entry : removed) removedPaths.insert(entry->path);
  EntryList kept;
  std::ranges::copy_if(entries, std::back_inserter(kept),
                       [&](const auto& entry) { return !removedPaths.contains(entry->path); });
  if (loadedStamp_) loadedStamp_ = StampOf(loadedPath_);

  // The rows point at the old entries until the list has been filled again.
  const EntryList before = std::exchange(entries, std::move(kept));
  shownValid = false;
  Refresh(LocationRead::NotAgain);
}
