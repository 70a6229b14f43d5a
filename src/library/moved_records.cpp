#include "library/moved_records.h"

#include <algorithm>
#include <vector>

#include "foundation/path.h"
#include "library/current_search.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "library/same_path.h"

namespace {

// False when the old path's cache knows nothing of the file. What reached the new path before, as
// for a move that a kept note gives again, may have changed there since, and stays.
bool CopyCachedInfo(const std::string& oldPath, const std::string& newPath) {
  const MetadataCacheEntry* const cached = MetaCache_FindFile(oldPath);
  if (!cached) return false;
  const MetadataCacheEntry entry = *cached;  // Valid only until a cache changes.
  const MetadataCacheEntry* const arrived = MetaCache_FindFile(newPath);
  if (!arrived || arrived->size != entry.size || arrived->modifiedTime != entry.modifiedTime)
    MetaCache_StoreFileInfo(newPath, entry.record, entry.size, entry.modifiedTime);
  return true;
}

void ForgetCachedInfo(const std::string& path) {
  if (MetadataCache* const cache = MetaCache_Open(path)) cache->Take(FilePart(path));
}

// Nothing reaches the cache of a path that has none.
bool IsSavedInItsCache(const std::string& path) {
  return MetaCache_HasCacheFor(path) && !MetaCache_HoldsUnsaved(path);
}

// Of the moves whose records were copied, forgets at the old path those that the new path's cache
// holds on the disk, and leaves the others; false when it forgot none.
bool ForgetWhereSaved(std::vector<const PathRenames::value_type*>& copied) {
  const auto saved = std::ranges::partition(
      copied, [](const PathRenames::value_type* move) { return !IsSavedInItsCache(move->second); });
  if (saved.empty()) return false;
  for (const auto* move : saved) ForgetCachedInfo(move->first);
  copied.erase(saved.begin(), saved.end());
  return true;
}

}  // namespace

// The records reach the new paths' caches on the disk before they leave the old ones: files moved
// both ways between two folders would otherwise lose those of one way to a kill between the two
// saves. Within a folder one save moves them. Only what was copied leaves: a cache that could not
// be read when it was asked may show the file by the time it is forgotten, and one whose new cache
// could not be saved, as while another program holds it, stays for the note to give again.
void FileOps_MoveRecords(const PathRenames& moves) {
  if (moves.empty()) return;
  std::vector<const PathRenames::value_type*> copied;
  for (const auto& move : moves) {
    const auto& [oldPath, newPath] = move;
    if (IsSamePath(FolderPart(oldPath), FolderPart(newPath))) {
      MetaCache_MoveFileInfo(oldPath, newPath);
    } else if (CopyCachedInfo(oldPath, newPath)) {
      copied.push_back(&move);
    }
  }
  MetaCache_SaveAll();
  while (ForgetWhereSaved(copied)) MetaCache_SaveAll();
  MediaDB_UpdateAllListFiles(moves, {});
  gLastSearchStale = true;
}

void FileOps_MoveRecordsAndMarks(const PathRenames& moves) {
  for (const auto& [oldPath, newPath] : moves) gTempMarks.Move(oldPath, newPath);
  FileOps_MoveRecords(moves);
}
