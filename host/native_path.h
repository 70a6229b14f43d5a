// From the UTF-8 paths of the contract to the paths that the C++ library's streams and folders
// take.
#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// On Windows a long path gets the prefix that lifts the length limit. Empty for invalid UTF-8.
// The prefix starts below a folder's limit of 248 characters, since std::filesystem also makes
// folders with these paths. C files are opened through StdioFile instead, whose rule (a prefix from
// 256 bytes on) keeps within a file's limit of 260.
std::filesystem::path NativePath(std::string_view path);

}  // namespace host
