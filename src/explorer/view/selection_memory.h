// Selections held by name, so that they survive sorting, reloading and leaving a location.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A set of entry paths, compared with case. It may hold half a million, so the texts lie in one
// block.
class SelectedNames {
 public:
  SelectedNames() = default;
  explicit SelectedNames(std::span<const std::string_view> names);

  bool IsEmpty() const { return slots_.empty(); }
  bool Contains(std::string_view name) const;

 private:
  size_t FindSlot(std::string_view name) const;

  std::string texts_;            // Each name is followed by a NUL.
  std::vector<uint32_t> slots_;  // A hash table of positions in `texts_`, counted from 1.
};

// What was selected in each of the most recently visited locations.
class SelectionMemories {
 public:
  static constexpr size_t kCapacity = 128;

  // Makes the location the most recent one; a new one starts with no names. Null for an empty text.
  SelectedNames* Find(std::string_view location);

 private:
  struct SelectionMemory {
    std::string location;
    SelectedNames names;
  };

  std::list<SelectionMemory> memories_;  // The most recent comes first.
};
