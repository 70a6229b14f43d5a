#include "foundation/file_stamp.h"

#include <windows.h>

#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"

namespace {

uint64_t Joined(DWORD high, DWORD low) {
  return uint64_t{high} << 32 | low;
}

}  // namespace

// The file's attributes, as a folder listing has them: opening the file would cost a hundred
// times more, and a program that holds it may refuse.
std::optional<FileStamp> FileStampOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA record;
  const WideText wide = WideText::PathIfNeeded(path.c_str());
  const bool found = (wide && GetFileAttributesExW(wide.Get(), GetFileExInfoStandard, &record)) ||
                     GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &record);
  if (found) {
    return FileStamp{.exists = true,
                     .size = Joined(record.nFileSizeHigh, record.nFileSizeLow),
                     .writeTime = FileStatus::Ticks(record.ftLastWriteTime),
                     .creationTime = FileStatus::Ticks(record.ftCreationTime)};
  }
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileStamp{};
  return std::nullopt;
}
