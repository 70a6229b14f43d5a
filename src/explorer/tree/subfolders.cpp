/*
 * Finds the folders directly inside a folder, either all of them in natural order or just whether
 * there is one. Both answers come from the same scan, so they agree on what counts as a subfolder.
 */
#include "explorer/tree/subfolders.h"

#include <algorithm>
#include <cstdint>

#include "explorer/view/natural_compare.h"
#include "foundation/directory_scanner.h"
#include "library/list_path.h"

namespace {

std::vector<std::string> FindSubfolders(std::string_view folder, size_t limit) {
  std::vector<std::string> names;
  // A list file is a root in the tree but has no folders to scan.
  if (MediaDB_IsListPath(folder)) return names;
  YVK_DirectoryScanner scanner;
  for (scanner.First(folder); scanner.HasEntry() && names.size() < limit; scanner.Next()) {
    const std::string_view name = scanner.GetCurrentFileName();
    // The dot test also drops the "." and ".." entries.
    if (scanner.GetCurrentStatus().IsFolder() && !name.starts_with('.')) names.emplace_back(name);
  }
  return names;
}

}  // namespace

std::vector<std::string> FolderTree_ListSubfolders(std::string_view folder) {
  std::vector<std::string> names = FindSubfolders(folder, SIZE_MAX);
  std::ranges::stable_sort(names, [](std::string_view a, std::string_view b) {
    return Explorer_NaturalCompareEx(a, b, NaturalFolding::CaseAndAccents) < 0;
  });
  return names;
}

bool FolderTree_HasSubfolder(std::string_view folder) {
  // A limit of 1 ends the scan at the first match.
  return !FindSubfolders(folder, 1).empty();
}
