// A metadata cache file as a reader that keeps to the format's reading rules finds it: the header
// must carry a version of 10000 to 19999; a file line of fewer than five tokens leaves no current
// file; a field or user line with no current file ends the reading; every other line that does
// not split, or whose kind is unknown, is skipped; of a file named twice, one is kept.
#pragma once

#include <string_view>
#include <vector>

#include "tests/support/lines_by_the_rules.h"

namespace test {

// In the order of their names, compared without regard to case.
std::vector<FoundFile> ReadCacheByTheRules(std::string_view text);

}  // namespace test
