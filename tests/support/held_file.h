// A file held as a program holds one while it writes it, or a scanner while it checks it: nothing
// else can open it until the handle is closed.
#pragma once

#include <string>

#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

inline UniqueHandle HoldFile(const std::string& path) {
  return UniqueHandle(
      NullIfInvalid(YVK_CreateFileUTF8(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0)));
}
