// Replacing a file that holds the user's data: write beside it, check the write, swap in one step.
// Whatever goes wrong, the path keeps either its whole old or its whole new contents.
//
//   FileReplacement replacement(path);
//   return WriteListTo(replacement.TemporaryPath()) && replacement.Commit();
#pragma once

#include <string>
#include <string_view>

#include "foundation/temporary_name.h"

class FileReplacement {
 public:
  static constexpr std::string_view kDefaultSuffix = ".tervox-update";

  // The new contents go to a file of this writer's own, named after the path and `suffix` (see
  // TemporaryName). The path need not exist yet.
  explicit FileReplacement(std::string_view path, std::string_view suffix = kDefaultSuffix);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Deletes the temporary file unless it was committed.
  ~FileReplacement();

  const std::string& TemporaryPath() const { return temporary_.Path(); }

  // Flushes the temporary file to the disk and puts it in place. The caller has closed it, and
  // has checked that all of it was written.
  [[nodiscard]] bool Commit();

 private:
  std::string path_;
  TemporaryName temporary_;
  bool committed_ = false;
};

// All three steps, for contents that are in memory.
[[nodiscard]] bool ReplaceFileContents(std::string_view path, std::string_view contents);

enum class ReplaceOutcome {
  Replaced,
  Failed,    // The path holds its old contents.
  Stranded,  // The old file could not be put back and lies whole under its old name.
};

// For a new file that something else wrote beside `path`: flushes it to the disk, moves the file
// at `path` to `oldPath`, puts `freshPath` in its place and deletes the old file. When the fresh
// file cannot be put in place, the old one goes back. A file already at `oldPath`, which may be
// the user's own, stays, and the swap fails.
[[nodiscard]] ReplaceOutcome SwapInBeside(const std::string& path, const std::string& freshPath,
                                          const std::string& oldPath);
