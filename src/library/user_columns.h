// The metadata columns that the user added. The window loads, edits and saves the list.
#pragma once

#include <string>
#include <vector>

struct UserColumn {
  // The user enters the column's values; without it they are only read from the files.
  static constexpr int kCustom = 0x1;

  bool IsCustom() const { return (flags & kCustom) != 0; }

  std::string key;
  std::string description;
  int flags = 0;
};

inline constexpr int kMaxUserColumns = 32;

inline std::vector<UserColumn> gUserColumns;
