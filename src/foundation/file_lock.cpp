#include "foundation/file_lock.h"

#include "foundation/utf8_files.h"

namespace {

constexpr DWORD kLockRetryMs = 20;

}  // namespace

UniqueHandle YVK_LockForWriting(std::string_view path) {
  const std::string lock = std::string(path).append(kWriteLockSuffix);
  return UniqueHandle(NullIfInvalid(YVK_CreateFileUTF8(
      lock.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)));
}

UniqueHandle YVK_LockForWriting(std::string_view path, ULONGLONG waitMs) {
  const ULONGLONG deadline = GetTickCount64() + waitMs;
  for (;;) {
    UniqueHandle held = YVK_LockForWriting(path);
    if (held || GetLastError() != ERROR_SHARING_VIOLATION || GetTickCount64() >= deadline)
      return held;
    Sleep(kLockRetryMs);
  }
}
