#include "foundation/file_lock.h"

#include "foundation/utf8_files.h"

UniqueHandle YVK_LockForWriting(std::string_view path) {
  const std::string lock = std::string(path).append(kWriteLockSuffix);
  return UniqueHandle(NullIfInvalid(YVK_CreateFileUTF8(
      lock.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)));
}
