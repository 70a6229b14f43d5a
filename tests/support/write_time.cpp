/*
 * Opens an existing file for its attributes alone and sets its last write time, leaving the
 * creation and access times as they are.
 */
#include "tests/support/write_time.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

namespace test {

void SetWriteTime(const std::string& path, uint64_t ticks) {
  // The low half comes first.
  const FILETIME time = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  const UniqueHandle file(NullIfInvalid(
      YVK_CreateFileUTF8(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0)));
  EXPECT_TRUE(file && SetFileTime(file.get(), nullptr, nullptr, &time)) << path;
}

}  // namespace test
