#include "library/file_rename.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/current_search.h"
#include "library/file_moves.h"
#include "library/library_needs.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "library/same_path.h"

namespace {

constexpr char kProxySuffix[] = "-PROX";

std::string PeakFileOf(const std::string& path, bool forWrite) {
  std::array<char, kHostPathBytes> peakPath{};
  GetPeakFileNameEx(path.c_str(), peakPath.data(), static_cast<int>(peakPath.size()), forWrite);
  return peakPath.data();
}

void MovePeakFile(const std::string& oldPath, const std::string& newPath, bool forWrite) {
  if (!GetPeakFileNameEx) return;
  const std::string from = PeakFileOf(oldPath, false);
  const std::string to = PeakFileOf(newPath, forWrite);
  if (!EqualsNoCase(from, to)) YVK_MoveFileUTF8(from.c_str(), to.c_str());
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
  return !HostBool(file_exists(to.c_str())) && YVK_MoveFileUTF8(from.c_str(), to.c_str());
}

void MoveCompanions(const std::string& oldPath, const std::string& newPath) {
  MovePeakFile(oldPath, newPath, true);
  if (!EqualsNoCase(FileExtension(oldPath), kProjectExtension)) return;
  const std::string oldProxy = oldPath + kProxySuffix;
  const std::string newProxy = newPath + kProxySuffix;
  if (MoveToFreeName(oldProxy, newProxy)) MovePeakFile(oldProxy, newProxy, false);
}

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

// A path without a folder has no cache, so that nothing reached one.
bool IsSavedInItsCache(const std::string& path) {
  return FilePart(path).size() < path.size() && !MetaCache_HoldsUnsaved(path);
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

// None when the user gives no other name, or one that would lead out of the folder.
std::optional<std::string> AskForNewPath(std::string_view path) {
  constexpr int kNameBytes = 2048;
  std::array<char, kNameBytes> buffer;
  const int size = static_cast<int>(buffer.size());
  YVK_CopyStringBounded(buffer.data(), WithoutExtension(FilePart(path)), size);
  if (!DoRenameDialogEx(gMainWindow, YVK_LocalizeText("Rename file"), YVK_LocalizeText("New name:"),
                        buffer.data(), size)) {
    return std::nullopt;
  }
  const std::string_view name = buffer.data();
  if (name.empty() || name.find_first_of("\\/:") != std::string_view::npos) return std::nullopt;

  std::string newPath(path.substr(0, path.size() - FilePart(path).size()));
  newPath.append(name).append(FileExtension(path));
  if (EqualsNoCase(newPath, path)) return std::nullopt;
  return newPath;
}

}  // namespace

void FileOps_RenameSelectedFile(std::string path) {
  if (path.empty() || !DoRenameDialogEx) return;
  Explorer_StopPreviewOf(path);

  if (const std::optional<std::string> newPath = AskForNewPath(path)) {
    FileMoves moves;
    moves.Move(path, *newPath);
  }

  MediaDB_DropLastSearch();
  Explorer_RefreshView(LocationRead::Always);
  if (gSearchTokens) Search_ApplyComboText(LocationRead::NotAgain);
}

bool FileOps_MoveWithCompanions(const std::string& oldPath, const std::string& newPath,
                                bool withCompanions) {
  if (!MoveToFreeName(oldPath, newPath)) return false;
  if (withCompanions) MoveCompanions(oldPath, newPath);
  return true;
}

// The records reach the new paths' caches on the disk before they leave the old ones: files moved
// both ways between two folders would otherwise lose those of one way to a kill between the two
// saves. Within a folder one save moves them. Only what was copied leaves: a cache that could not
// be read when it was asked may show the file by the time it is forgotten, and one whose new cache
// could not be saved, as while another program holds it, stays for the note to give again.
void FileOps_RecordMovedRecords(const PathRenames& moves) {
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

void FileOps_RecordMoves(const PathRenames& moves) {
  for (const auto& [oldPath, newPath] : moves) gTempMarks.Move(oldPath, newPath);
  FileOps_RecordMovedRecords(moves);
}
