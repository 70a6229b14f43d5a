#include "tags/stdio_file.h"

#ifdef _WIN32
#include "foundation/utf8_files.h"
#endif

StdioFile OpenStdioFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  return StdioFile(YVK_OpenFileUTF8(path.c_str(), mode));
#else
  return StdioFile(std::fopen(path.c_str(), mode));
#endif
}

bool SeekStdioFile(const StdioFile& file, std::uint64_t offset) {
  return fseeko64(file.get(), static_cast<std::int64_t>(offset), SEEK_SET) == 0;
}
