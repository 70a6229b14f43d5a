#include "library/deleted_file.h"

#include "foundation/ascii.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"

namespace {

bool IsBelow(std::string_view folder, std::string_view path) {
  folder = WithoutTrailingSeparator(folder);
  return !folder.empty() && path.size() > folder.size() && IsPathSeparator(path[folder.size()]) &&
         StartsWithNoCase(path, folder);
}

// The deepest root that holds the file, else its own folder.
std::string_view FolderTakenFrom(std::string_view path, std::span<const std::string> rootPaths) {
  std::string_view deepest;
  for (const std::string& root : rootPaths) {
    if (IsBelow(root, path) && root.size() > deepest.size()) deepest = root;
  }
  return deepest.empty() ? FolderPart(path) : deepest;
}

}  // namespace

bool MediaDB_IsFileDeleted(std::string_view path, std::span<const std::string> rootPaths) {
  // With its separator, a drive letter names the drive's root rather than its current folder.
  const std::string folder = JoinPath(FolderTakenFrom(path, rootPaths), {});
  return !folder.empty() && YVK_IsMissingUTF8(std::string(path).c_str(), folder);
}
