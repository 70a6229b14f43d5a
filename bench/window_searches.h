// What the window's search benchmark types, on a database of how many files. Its peer, SQLite,
// runs natively in a program of its own and hands the benchmark its figures in a file: one line
// per search, the number of rows and the milliseconds.
#pragma once

#include <string>
#include <vector>

inline constexpr int kWindowSearchEntries = 500'000;

inline const std::vector<std::vector<std::string>> kWindowSearches = {
    {"metal", "door", "slow"},
    {"bell", "cave", "night", "rain"},
    {"z\u00FCrich", "\u00E9tude", "drip"}};

inline std::string Joined(const std::vector<std::string>& terms) {
  std::string text;
  for (const std::string& term : terms) text += (text.empty() ? "" : " ") + term;
  return text;
}
