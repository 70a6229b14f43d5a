// Which file a path names: the same identity before and after a write means that the file was
// written in place, so that links, permissions and a handle that another program keeps still
// lead to it.
#pragma once

#include <windows.h>

#include <string>
#include <tuple>

#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

namespace test {

// The file's volume and its index on it; all zero when the path names no file.
inline std::tuple<DWORD, DWORD, DWORD> FileIdentity(const std::string& path) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const UniqueHandle file(
      NullIfInvalid(YVK_CreateFileUTF8(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0)));
  BY_HANDLE_FILE_INFORMATION information = {};
  if (!file || !GetFileInformationByHandle(file.get(), &information)) return {};
  return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace test
