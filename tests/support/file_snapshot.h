// The files of a folder tree by path, with their contents, as a fault sweep compares them from run
// to run.
#pragma once

#include <map>
#include <string>

namespace test {

using FileSnapshot = std::map<std::string, std::string>;

// The files that are missing, changed or left over in `now`, as a failure message shows them: the
// first changed file in full.
std::string Differences(const FileSnapshot& expected, const FileSnapshot& now);

}  // namespace test
