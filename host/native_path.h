// From the UTF-8 paths of the contract to the paths that the C and C++ libraries take.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace host {

// On Windows a long path gets the prefix that lifts the length limit. Empty for invalid UTF-8.
std::filesystem::path NativePath(std::string_view path);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

enum class FileAccess { Read, Create };

// Opens in binary mode. Null on failure.
FilePtr OpenFile(std::string_view path, FileAccess access);

}  // namespace host
