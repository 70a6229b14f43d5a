// A database's list file as a reader that keeps to the format's reading rules finds it: keywords
// in any case; a file line of fewer than two tokens, and any line that does not split or has an
// unknown keyword, is skipped, and the file before it stays the current one; a field or user line
// with no current file, as after a folder's line, ends the reading, and so does the end of a block
// that was never opened; lines inside a block are not read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/lines_by_the_rules.h"

namespace test {

struct FoundList {
  std::vector<std::string> folders;
  std::vector<FoundFile> files;  // In the list's order.
};

FoundList ReadListByTheRules(std::string_view text);

}  // namespace test
