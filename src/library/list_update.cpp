#include <memory>

#include "foundation/ascii.h"
#include "library/list_format.h"
#include "library/path_index.h"

namespace {

// What the update holds for a file, found by the path that the list holds before the update. A
// path is hashed once for both maps, and what was found for the file picked last serves its edit,
// which comes before the next file is picked.
class UpdateLookUp {
 public:
  UpdateLookUp(const PathRenames& renames, const ChangedEntries& changes)
      : renames_(renames), changes_(changes) {}

  bool Picks(std::string_view path) {
    const size_t hash = NoCaseHash()(path);
    newPath_ = renames_.Find(path, hash);
    change_ = changes_.Find(path, hash);
    return newPath_ || change_;
  }

  // A changed entry's record takes the place of the file's.
  EntryFate Edit(MediaListEntry& entry) const {
    if (change_) {
      const MediaListEntry& changed = **change_;
      entry.size = changed.size;
      entry.modifiedTime = changed.modifiedTime;
      entry.info = changed.info;
    }
    if (newPath_) entry.path = *newPath_;
    if (change_) return EntryFate::Rewrite;
    return newPath_ ? EntryFate::RewriteFileLine : EntryFate::Keep;
  }

 private:
  const PathIndex<PathRenames> renames_;
  const PathIndex<ChangedEntries> changes_;
  const std::string* newPath_ = nullptr;
  const RefPtr<MediaListEntry>* change_ = nullptr;
};

}  // namespace

ListEdit MediaDB_UpdateEdit(const PathRenames& renames, const ChangedEntries& changes) {
  const auto lookUp = std::make_shared<UpdateLookUp>(renames, changes);
  return {
      .editFile = [lookUp](MediaListEntry& entry) { return lookUp->Edit(entry); },
      .picksFile = [lookUp](std::string_view path) { return lookUp->Picks(path); },
  };
}

ListEdit MediaDB_MergeEdit(const ChangedEntries& changes, FileEdit merge) {
  const auto index = std::make_shared<const PathIndex<ChangedEntries>>(changes);
  return {
      .editFile = std::move(merge),
      .picksFile = [index](std::string_view path) { return index->Find(path) != nullptr; },
      .readsPickedRecords = true,
  };
}
