/*
 * Compares two snapshots in two passes: the first finds missing and changed files, the second
 * those that only `now` has. Equal snapshots give an empty text, which a caller can test for.
 */
#include "tests/support/file_snapshot.h"

namespace test {

std::string Differences(const FileSnapshot& expected, const FileSnapshot& now) {
  std::string text;
  for (const auto& [path, contents] : expected) {
    const auto found = now.find(path);
    if (found == now.end()) {
      text += "missing " + path + "\n";
    } else if (found->second != contents) {
      text += "changed " + path + ":\n" + found->second + "rather than:\n" + contents;
    }
  }
  for (const auto& [path, contents] : now) {
    if (!expected.contains(path)) text += "left over " + path + "\n";
  }
  return text;
}

}  // namespace test
