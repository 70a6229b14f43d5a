// What tells one state of a file from another: every write changes it, and so does another file
// put in its place, even one of the same size written in the same second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  // In the system's steps of 100 ns. A file put in place by a rename keeps both.
  uint64_t writeTime = 0;
  uint64_t creationTime = 0;

  bool operator==(const FileStamp&) const = default;
};

// A stamp that says so for a file that is not there; none when the file's state cannot be had.
std::optional<FileStamp> FileStampOf(const std::string& path);
