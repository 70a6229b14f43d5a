#include "library/deleted_file.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "foundation/ascii.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "library/same_path.h"

namespace {

// "E:\a" and "E:\a\" are below "E:\", but "E:\" is not.
bool IsBelow(std::string_view folder, std::string_view path) {
  folder = WithoutTrailingSeparator(folder);
  path = WithoutTrailingSeparator(path);
  return !folder.empty() && path.size() > folder.size() && IsPathSeparator(path[folder.size()]) &&
         IsSamePath(path.substr(0, folder.size()), folder);
}

// "E:" or "E:\": whatever disk is in the drive, its root is there.
bool IsDriveLetterRoot(std::string_view folder) {
  folder = WithoutTrailingSeparator(folder);
  return folder.size() == 2 && folder[1] == ':';
}

// The deepest root that holds the file, else its own folder.
std::string_view FolderTakenFrom(std::string_view path, std::span<const std::string> rootPaths) {
  std::string_view deepest;
  for (const std::string& root : rootPaths) {
    if (IsBelow(root, path) && root.size() > deepest.size()) deepest = root;
  }
  return deepest.empty() ? FolderPart(path) : deepest;
}

// What of a listed file would show its disk: its folder, unless that is the drive's root.
std::string_view LandmarkOf(std::string_view path) {
  const std::string_view folder = FolderPart(path);
  return IsDriveLetterRoot(folder) ? path : folder;
}

// Windows makes these in the root of every disk that it deletes files from or keeps restore points
// on, so they tell nothing of which disk is in; a scan of a whole drive may list files in them.
constexpr std::string_view kFoldersOfEveryDisk[] = {"$RECYCLE.BIN", "RECYCLER", "RECYCLED",
                                                    "System Volume Information"};

// Of a path below the drive's root.
bool LiesInAFolderOfEveryDisk(std::string_view driveRoot, std::string_view path) {
  std::string_view below = path.substr(WithoutTrailingSeparator(driveRoot).size() + 1);
  below = below.substr(0, std::ranges::find_if(below, IsPathSeparator) - below.begin());
  return IsAmongNoCase(below, kFoldersOfEveryDisk);
}

bool IsThere(std::string_view path) {
  return YVK_StatUTF8(std::string(path).c_str()).has_value();
}

}  // namespace

DeletedFileCheck::DeletedFileCheck(const std::vector<std::string>& rootPaths,
                                   const EntryList& listed)
    : rootPaths_(rootPaths), listed_(listed) {}

bool DeletedFileCheck::IsDeleted(std::string_view path) {
  const std::string_view folder = FolderTakenFrom(path, rootPaths_);
  if (folder.empty()) return false;
  const std::string file(path);
  if (!IsDriveLetterRoot(folder)) return YVK_IsMissingUTF8(file.c_str(), JoinPath(folder, {}));
  if (!YVK_IsMissingUTF8(file.c_str())) return false;
  // Looked at for each file again, as the user may swap the disks while a command runs.
  const std::optional<std::string>& landmark = Landmark(folder);
  return landmark && IsThere(*landmark);
}

const std::optional<std::string>& DeletedFileCheck::Landmark(std::string_view driveRoot) {
  const auto [place, isNew] = landmarks_.try_emplace(AsciiUpper(driveRoot.front()));
  if (isNew) place->second = FindLandmark(driveRoot);
  return place->second;
}

std::optional<std::string> DeletedFileCheck::FindLandmark(std::string_view driveRoot) const {
  std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> looked;
  const auto isThere = [&](std::string_view candidate) {
    return IsBelow(driveRoot, candidate) && !LiesInAFolderOfEveryDisk(driveRoot, candidate) &&
           looked.insert(candidate).second && IsThere(candidate);
  };
  for (const std::string& root : rootPaths_) {
    if (isThere(root)) return root;
  }
  for (const RefPtr<MediaListEntry>& entry : listed_) {
    if (entry && isThere(LandmarkOf(entry->path))) return std::string(LandmarkOf(entry->path));
  }
  return std::nullopt;
}
