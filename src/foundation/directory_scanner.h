// Lists one folder, entry by entry, in the system's order and with "." and ".." included.
//
//   YVK_DirectoryScanner scanner;
//   for (scanner.First(folder); scanner.HasEntry(); scanner.Next()) ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/string.h"
#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

class YVK_DirectoryScanner {
 public:
  enum class Result {
    Entry = 0,    // An entry is current.
    NoEntry = 1,  // The folder cannot be listed, or has no further entry.
    Invalid = -1  // An empty path, or Next with no listing open; nothing has changed.
  };

  // With `pathIsPattern` the path's last part selects the entries and may hold wildcards.
  Result First(std::string_view path, bool pathIsPattern = false);
  Result Next();
  void Close();

  bool HasEntry() const { return hasEntry_; }
  // The listing ended because the folder holds no more, not because of a failure.
  bool ListedAll() const { return !hasEntry_ && listedAll_; }
  // UTF-8, valid until the scanner moves on.
  const char* GetCurrentFileName() const { return name_; }
  // The folder, one backslash and the name.
  std::string GetCurrentFullPath() const;
  // Size, time and attributes; costs no system call.
  const FileStatus& GetCurrentStatus() const { return status_; }

 private:
  static constexpr int kNameSize = 1300;

  Result Open(const char* pattern);
  Result Take(const WIN32_FIND_DATAW& found);
  Result Take(const WIN32_FIND_DATAA& found);
  Result NoEntry();

  UniqueFindHandle listing_;
  bool wide_ = false;
  bool hasEntry_ = false;
  bool listedAll_ = false;
  YVK_String directory_;
  FileStatus status_;
  char name_[kNameSize] = "";
};

// The time of a file that cannot be opened, which includes every folder.
inline constexpr std::uint64_t kUnknownFileTime = 12345;

// The last-write time in seconds since 1970, and the size: of the scanner's current entry, or
// without a scanner of the file at `path`. A file that cannot be opened has size 0.
std::uint64_t YVK_GetFileSizeAndTime(const YVK_DirectoryScanner* scanner, const char* path,
                                     std::uint64_t* size = nullptr);
