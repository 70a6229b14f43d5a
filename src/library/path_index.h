// Finding the entries of a large map from paths, ignoring case, in a loop over many paths.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/ascii.h"

// Finds a map's values by path through the sorted hashes of the paths. A look-up in the map itself
// compares the long beginnings that paths share some twenty times, which for half a million renames
// cost more than the copy; a hash table would allocate once for each path.
template <typename PathMap>
class PathIndex {
 public:
  using Item = typename PathMap::value_type;

  explicit PathIndex(const PathMap& map) {
    hashed_.reserve(map.size());
    for (const Item& item : map) hashed_.push_back({NoCaseHash()(item.first), &item});
    std::ranges::sort(hashed_, {}, &Hashed::hash);
  }

  const typename PathMap::mapped_type* Find(std::string_view path) const {
    return Find(path, NoCaseHash()(path));
  }
  // With the path's NoCaseHash, for a path looked up in several maps.
  const typename PathMap::mapped_type* Find(std::string_view path, size_t hash) const {
    const auto alike = std::ranges::equal_range(hashed_, hash, {}, &Hashed::hash);
    const auto found = std::ranges::find_if(
        alike, [path](const Hashed& hashed) { return EqualsNoCase(hashed.item->first, path); });
    return found == alike.end() ? nullptr : &found->item->second;
  }

 private:
  struct Hashed {
    size_t hash;
    const Item* item;
  };

  std::vector<Hashed> hashed_;
};
