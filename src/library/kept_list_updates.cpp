/*
 * Holds, for each list path compared without case, a queue of updates waiting to reach that list's
 * file. WriteInOrder drains a queue from the front, while ApplyTo replays it over entries just
 * read and leaves it untouched. A drained queue is erased, so ListPaths names only lists that
 * still wait.
 */
#include "library/kept_list_updates.h"

#include <algorithm>
#include <iterator>
#include <utility>

KeptListUpdates gKeptListUpdates;

namespace {

// A file that the edit removes leaves a null behind.
void Edit(const ListUpdate& update, RefPtr<MediaListEntry>& entry) {
  const RefPtr<MediaListEntry> copy = MakeRef<MediaListEntry>(*entry);
  switch (update.editFile(*copy)) {
    case EntryFate::Rewrite:
      entry = copy;
      break;
    case EntryFate::Remove:
      entry = nullptr;
      break;
    case EntryFate::Keep:
    case EntryFate::RewriteFileLine:
      break;
  }
}

// As the list's update does it: the file's line is found by the path it holds before the update.
void Apply(const ListUpdate& update, RefPtr<MediaListEntry>& entry) {
  if (update.editFile) return Edit(update, entry);
  // Both lookups use the old path, and a rename is followed once per update: with a to b and b to
  // c in one update, a becomes b. In two successive updates it becomes c.
  const auto rename = update.renames.find(entry->path.View());
  const auto change = update.changes.find(entry->path.View());
  if (rename == update.renames.end() && change == update.changes.end()) return;
  entry = MakeRef<MediaListEntry>(*entry);
  if (change != update.changes.end()) {
    entry->size = change->second->size;
    entry->modifiedTime = change->second->modifiedTime;
    entry->info = change->second->info;
  }
  if (rename != update.renames.end()) {
    entry->path = YVK_String::Tight(rename->second);
    entry->displayOffset = 0;
  }
}

}  // namespace

void KeptListUpdates::Keep(const std::string& listPath, ListUpdate update) {
  updates_[listPath].push_back(std::move(update));
}

bool KeptListUpdates::WriteInOrder(const std::string& listPath,
                                   const std::function<bool(const ListUpdate&)>& write) {
  const auto found = updates_.find(listPath);
  if (found == updates_.end()) return true;
  // This refers into the map, so `write` must not keep or forget updates of the same list.
  std::vector<ListUpdate>& kept = found->second;
  size_t taken = 0;
  while (taken < kept.size() && write(kept[taken])) ++taken;
  // If the first of three is taken and the second refused, only the first goes; the third is not
  // tried.
  kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(taken));
  if (!kept.empty()) return false;
  updates_.erase(found);
  return true;
}

void KeptListUpdates::ApplyTo(const std::string& listPath, EntryList& entries) const {
  const auto found = updates_.find(listPath);
  if (found == updates_.end()) return;
  for (const ListUpdate& update : found->second) {
    for (RefPtr<MediaListEntry>& entry : entries) {
      if (entry) Apply(update, entry);
    }
    // Added after the loop, these entries miss this update's own edit but meet the later ones.
    if (update.unlistedFiles)
      std::ranges::move(update.unlistedFiles(), std::back_inserter(entries));
  }
  // Removed entries stay as nulls until here, which the loop above skips.
  std::erase(entries, nullptr);
}

std::vector<std::string> KeptListUpdates::ListPaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, updates] : updates_) paths.push_back(path);
  return paths;
}

void KeptListUpdates::Forget(const std::string& listPath) {
  updates_.erase(listPath);
}
