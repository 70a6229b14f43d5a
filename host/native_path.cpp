#include "host/native_path.h"

#include <string>

namespace host {

#ifdef _WIN32

std::filesystem::path NativePath(std::string_view path) {
  // Windows keeps twelve characters of its limit of 260 for a name inside a folder.
  constexpr size_t kLongestPlainPath = 247;
  try {
    const std::filesystem::path plain(std::u8string(path.begin(), path.end()));
    if (plain.native().size() <= kLongestPlainPath || path.starts_with(R"(\\?\)")) return plain;
    std::wstring full = std::filesystem::path(plain).make_preferred().native();
    if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    return plain.is_absolute() ? LR"(\\?\)" + full : full;
  } catch (const std::filesystem::filesystem_error&) {
    return {};
  }
}

#else

std::filesystem::path NativePath(std::string_view path) {
  return path;
}

#endif

}  // namespace host
