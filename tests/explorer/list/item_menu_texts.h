// The items of the file list's item menu as the scripted user sees them, shared by the tests of the
// list and of the peaks view, whose menu is a variant of it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace test {

using MenuItems = std::vector<std::string>;

// What a media file is offered after its first one or two insertions.
inline const MenuItems kMoreMediaItems = {
    "Insert at time selection (stretch/loop to fit)",
    "Insert on a new track",
    "Insert into sample player > Insert sample player on a new track",
    "Insert into sample player > Reuse active sample player",
    "Insert in selected media items > Insert as new take",
    "Insert in selected media items > Replace media source",
    "Insert in selected media items > Replace media source (stretch/loop to fit)",
    "Preview",
    "Set as favorite",
    "Set temporary mark",
    "Show media properties",
};

inline MenuItems Joined(std::initializer_list<MenuItems> parts) {
  MenuItems joined;
  for (const MenuItems& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

}  // namespace test
