// The lines of a database's list file, as tests write them for the module to read.
#pragma once

#include <string>
#include <string_view>

namespace test {

// The flags of a file that the user marked as a favourite, as its FILE line holds them.
inline constexpr int kFavoriteFlags = 1;

// A folder that the database was scanned from.
inline std::string PathLine(std::string_view folder) {
  return "PATH \"" + std::string(folder) + "\"\n";
}

// A listed file, of size 1 and time 1 whatever the file's own: the lines of its fields may follow.
inline std::string FileLine(std::string_view path, int flags = 0) {
  return "FILE \"" + std::string(path) + "\" 1 0 1 " + std::to_string(flags) + "\n";
}

}  // namespace test
