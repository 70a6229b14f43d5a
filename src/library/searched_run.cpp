/*
 * Makes room for one more run when the list is full, and splits runs into single texts that still
 * point into the borrowed bytes.
 */
#include "library/searched_run.h"

#include <algorithm>

void SearchedTexts::Grow() {
  runs_.emplace_back();
}

std::vector<std::string_view> SearchedTexts::Texts() const {
  std::vector<std::string_view> texts;
  for (const auto& [bytes, nulSeparated] : Runs()) {
    if (!nulSeparated) {
      texts.push_back(bytes);
      continue;
    }
    // "ab\0\0cd\0" gives "ab" and "cd".
    for (size_t begin = 0; begin < bytes.size();) {
      const size_t end = std::min(bytes.find('\0', begin), bytes.size());
      if (end > begin) texts.push_back(bytes.substr(begin, end - begin));
      begin = end + 1;
    }
  }
  return texts;
}
