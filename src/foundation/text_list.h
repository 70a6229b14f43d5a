// The lists that Windows uses for filters and multiple selections: terminated texts one after the
// other, ended by an empty text.
#pragma once

#include <string_view>
#include <vector>

// The views point into the list, and each is followed by its terminator. Null is an empty list.
template <class Char>
std::vector<std::basic_string_view<Char>> SplitTextList(const Char* list) {
  std::vector<std::basic_string_view<Char>> texts;
  while (list && *list) list += texts.emplace_back(list).size() + 1;
  return texts;
}
