// Goes through folder trees breadth first, one small step at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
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

  // The volume and the folder's number on it.
  using FolderId = std::pair<uint32_t, uint64_t>;
  // None for a folder on a file system that gives folders no number of their own.
  using Identify = std::optional<FolderId> (*)(const std::string& folder);
  static std::optional<FolderId> IdentifyByHandle(const std::string& folder);

  FolderWalk(std::span<const std::string> folders, bool descend,
             Identify identify = &IdentifyByHandle);

  bool IsDone() const { return !scanner_.HasEntry() && waiting_.empty(); }
  // None when this step opened a folder or met a name that begins with a dot.
  std::optional<Item> Step();

 private:
  // The folders without a number that lead down to a folder, each known by its name and by what
  // it lists.
  struct Lineage {
    uint64_t listing;
    std::string name;
    std::shared_ptr<const Lineage> parent;
  };
  struct Waiting {
    std::string path;
    std::shared_ptr<const Lineage> above;
  };

  void OpenNextFolder();
  // True when the folder is to be listed.
  bool EnterNumbered(const FolderId& id);
  bool EnterUnnumbered(const Waiting& folder);

  std::deque<Waiting> waiting_;
  bool descend_;
  Identify identify_;
  YVK_DirectoryScanner scanner_;
  // Links are followed, and one may lead back to an ancestor.
  std::set<FolderId> entered_;
  // Of the folder that the scanner lists, for its subfolders.
  std::shared_ptr<const Lineage> listed_;
};
