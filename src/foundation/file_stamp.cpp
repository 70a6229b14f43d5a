#include "foundation/file_stamp.h"

#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

std::optional<FileStamp> FileStampOf(const std::string& path) {
  // Asking for no access at all, which even a program that holds the file allows.
  const UniqueHandle file(NullIfInvalid(
      YVK_CreateFileUTF8(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileStamp{};
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) { return uint64_t{high} << 32 | low; };
  return FileStamp{
      .exists = true,
      .volume = info.dwVolumeSerialNumber,
      .fileIndex = join(info.nFileIndexHigh, info.nFileIndexLow),
      .size = join(info.nFileSizeHigh, info.nFileSizeLow),
      .writeTime = join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
}
