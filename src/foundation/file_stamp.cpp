#include "foundation/file_stamp.h"

#include "foundation/utf8_files.h"

// The file's attributes, as a folder listing has them: opening the file would cost a hundred
// times more, and a program that holds it may refuse.
std::optional<FileStamp> FileStampOf(const std::string& path) {
  if (const std::optional<FileStatus> status = YVK_StatUTF8(path.c_str())) {
    return FileStamp{.exists = true,
                     .size = status->size,
                     .writeTime = status->writeTime,
                     .creationTime = status->creationTime};
  }
  if (IsNotThereError(GetLastError())) return FileStamp{};
  return std::nullopt;
}
