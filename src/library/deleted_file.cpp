#include "library/deleted_file.h"

#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "library/same_path.h"

namespace {

bool IsBelow(std::string_view folder, std::string_view path) {
  folder = WithoutTrailingSeparator(folder);
  return !folder.empty() && path.size() > folder.size() && IsPathSeparator(path[folder.size()]) &&
         IsSamePath(path.substr(0, folder.size()), folder);
}

// "E:" or "E:\": whatever disk is in the drive, its root is there.
bool IsDriveLetterRoot(std::string_view folder) {
  folder = WithoutTrailingSeparator(folder);
  return folder.size() == 2 && folder[1] == ':';
}

// The deepest root that holds the file, else, as for a drive's root, its own folder.
std::string_view FolderTakenFrom(std::string_view path, std::span<const std::string> rootPaths) {
  std::string_view deepest;
  for (const std::string& root : rootPaths) {
    if (IsBelow(root, path) && root.size() > deepest.size()) deepest = root;
  }
  return deepest.empty() || IsDriveLetterRoot(deepest) ? FolderPart(path) : deepest;
}

}  // namespace

bool MediaDB_IsFileDeleted(std::string_view path, std::span<const std::string> rootPaths) {
  // With its separator, a drive letter names the drive's root rather than its current folder.
  const std::string folder = JoinPath(FolderTakenFrom(path, rootPaths), {});
  return !folder.empty() && YVK_IsMissingUTF8(std::string(path).c_str(), folder);
}
