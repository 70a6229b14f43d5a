// A folder on a drive letter that names no drive: its files cannot be reached, whether they are
// there or not, as on a drive that is unplugged or a share whose network is gone.
#pragma once

#include <windows.h>

#include <string>

namespace test {

inline std::string UnreachableFolder() {
  const DWORD drives = GetLogicalDrives();
  char letter = 'Z';
  while (letter > 'D' && drives & 1u << (letter - 'A')) --letter;
  return std::string(1, letter) + ":\\offline";
}

}  // namespace test
