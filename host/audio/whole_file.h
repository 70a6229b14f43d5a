// Small files are read and written in one piece.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "host/native_path.h"

namespace host {

// Empty for a file that does not open.
inline std::string ReadFileContents(std::string_view path) {
  std::ifstream file(NativePath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// A file that could not be written whole is removed.
inline bool WriteFileContents(std::string_view path, std::string_view contents) {
  std::ofstream file(NativePath(path), std::ios::binary);
  if (!file) return false;
  file << contents;
  file.close();
  std::error_code ignored;
  if (!file) std::filesystem::remove(NativePath(path), ignored);
  return file.good();
}

}  // namespace host
