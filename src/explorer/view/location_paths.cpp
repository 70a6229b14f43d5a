/*
 * Cuts paths at their separators and tests how they begin, without asking the disk.
 * Explorer_StripRootPrefix tries its roots in turn through Explorer_PathBelowRoot, and the first
 * match wins, so the order of the roots matters. Results given as views point into the caller's
 * text and must not outlive it.
 */
#include "explorer/view/location_paths.h"

#include "foundation/ascii.h"
#include "foundation/path.h"

namespace {

constexpr std::string_view kServerPrefix = "\\\\";
constexpr size_t kDriveLength = 2;  // "C:"

bool HasDrive(std::string_view path) {
  return path.size() >= kDriveLength && path[1] == ':';
}

}  // namespace

std::optional<std::string_view> Explorer_PathBelowRoot(std::string_view root,
                                                       std::string_view path) {
  // An empty root would otherwise hold every path that begins with a separator.
  if (root.empty()) return std::nullopt;
  root = WithoutTrailingSeparator(root);
  // The separator keeps "C:\Music" from holding "C:\Music2\a.wav", where character 8 is "2". A
  // path equal to the root is not below it.
  if (path.size() <= root.size() || !IsPathSeparator(path[root.size()])) return std::nullopt;
  if (!path.starts_with(root) && !StartsWithNoCase(path, root)) return std::nullopt;
  return path.substr(root.size() + 1);
}

std::string_view Explorer_StripRootPrefix(std::span<const std::string> roots,
                                          std::string_view path) {
  for (const std::string& root : roots) {
    if (const auto below = Explorer_PathBelowRoot(root, path)) return *below;
  }
  return FilePart(path);
}

std::optional<std::string> Explorer_GetParentPath(std::string_view path) {
  // The last character is left out so that a trailing separator does not count.
  const size_t separator = path.substr(0, path.size() - 1).find_last_of(kPathSeparators);
  if (separator == path.npos || separator == 0) return std::nullopt;

  if (path.starts_with(kServerPrefix)) {
    const size_t afterServer = path.find('\\', kServerPrefix.size());
    // In "\\server\share\folder" the separators are at 8 and 14, which gives "\\server\share";
    // that one has only the 8, so it stays whole.
    const bool isInsideShare = afterServer < separator;
    return std::string(isInsideShare ? path.substr(0, separator) : path);
  }
  if (!HasDrive(path)) return std::string(path);
  const std::string parent(path.substr(0, separator));
  // "C:" alone would mean the drive's current folder, so "C:\Music" gives "C:\".
  return separator == kDriveLength ? parent + '\\' : parent;
}

bool Explorer_IsDriveRoot(std::string_view path) {
  return HasDrive(path) && WithoutTrailingSeparator(path).size() == kDriveLength;
}

bool Explorer_IsAbsolutePath(std::string_view path) {
  if (HasDrive(path) && path.size() > kDriveLength && IsPathSeparator(path[kDriveLength])) {
    return true;
  }
  return path.starts_with(kServerPrefix) || StartsWithNoCase(path, "http://");
}

std::string_view Explorer_PathDisplayName(std::string_view path) {
  const std::string_view name = FilePart(path);
  return name.empty() ? path : name;
}
