#include "foundation/file_lock.h"

#include "foundation/utf8_files.h"

namespace {

// Long enough for another host's save of a cache or a list, which reads and writes one file, or
// for its batch of moves.
constexpr ULONGLONG kWaitForAnotherWriterMs = 3000;
constexpr DWORD kLockRetryMs = 20;

}  // namespace

UniqueHandle YVK_LockForWriting(std::string_view path) {
  const std::string lock = std::string(path).append(kWriteLockSuffix);
  return UniqueHandle(NullIfInvalid(YVK_CreateFileUTF8(
      lock.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)));
}

UniqueHandle YVK_LockForWritingInTurn(std::string_view path) {
  const ULONGLONG deadline = GetTickCount64() + kWaitForAnotherWriterMs;
  for (;;) {
    UniqueHandle held = YVK_LockForWriting(path);
    if (held || GetLastError() != ERROR_SHARING_VIOLATION || GetTickCount64() >= deadline)
      return held;
    Sleep(kLockRetryMs);
  }
}
