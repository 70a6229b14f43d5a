// The C library's files with UTF-8 paths and 64-bit offsets, on Windows and in a native build.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct StdioCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

StdioFile OpenStdioFile(const std::string& path, const char* mode);
bool SeekStdioFile(const StdioFile& file, std::uint64_t offset);
