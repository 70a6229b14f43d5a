// Goes through folder trees breadth first, one small step at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "foundation/directory_scanner.h"

class FolderWalk {
 public:
  struct Item {
    std::string path;
    FileStatus status;
  };

  FolderWalk(std::span<const std::string> folders, bool descend)
      : waiting_(folders.begin(), folders.end()), descend_(descend) {}

  bool IsDone() const { return !scanner_.HasEntry() && waiting_.empty(); }
  // None when this step opened a folder or met a name that begins with a dot.
  std::optional<Item> Step();

 private:
  // The volume and the folder's number on it.
  using FolderId = std::pair<uint32_t, uint64_t>;

  static std::optional<FolderId> Identify(const std::string& folder);
  void OpenNextFolder();

  std::deque<std::string> waiting_;
  bool descend_;
  YVK_DirectoryScanner scanner_;
  // Links are followed, and one may lead back to an ancestor.
  std::set<FolderId> entered_;
};
