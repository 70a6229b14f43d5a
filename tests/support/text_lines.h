// A saved file's lines, for tests that look for lines a rewrite must keep.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace test {

// The lines of `text` without their ends.
inline std::vector<std::string> LinesOf(std::string text) {
  std::erase(text, '\r');
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Whether `lines` hold all of `kept`, in that order.
inline bool KeepsInOrder(const std::vector<std::string>& lines,
                         const std::vector<std::string>& kept) {
  auto line = lines.begin();
  for (const std::string& wanted : kept) {
    line = std::find(line, lines.end(), wanted);
    if (line == lines.end()) return false;
    ++line;
  }
  return true;
}

}  // namespace test
