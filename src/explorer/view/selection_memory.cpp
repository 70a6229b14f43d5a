/*
 * Remembers selections as compact sets of names, one for each recent location. A set is built once
 * from its names and then only queried, through a hash table that points into a single text block.
 */
#include "explorer/view/selection_memory.h"

#include <algorithm>
#include <bit>
#include <functional>

SelectedNames::SelectedNames(std::span<const std::string_view> names) {
  if (names.empty()) return;
  size_t bytes = 0;
  for (const std::string_view name : names) bytes += name.size() + 1;
  texts_.reserve(bytes);
  // At least half the slots stay free, which ends each probe; three names get eight slots. The
  // power of two lets a mask replace the modulo.
  slots_.resize(std::bit_ceil(names.size() * 2));

  for (const std::string_view name : names) {
    uint32_t& slot = slots_[FindSlot(name)];
    if (slot != 0) continue;
    // One is added because 0 marks a free slot.
    slot = static_cast<uint32_t>(texts_.size() + 1);
    texts_.append(name).push_back('\0');
  }
}

bool SelectedNames::Contains(std::string_view name) const {
  return !IsEmpty() && slots_[FindSlot(name)] != 0;
}

// The slot that holds the name, or the free one where it belongs.
size_t SelectedNames::FindSlot(std::string_view name) const {
  const size_t mask = slots_.size() - 1;
  size_t slot = std::hash<std::string_view>()(name) & mask;
  while (slots_[slot] != 0 && name != &texts_[slots_[slot] - 1]) slot = (slot + 1) & mask;
  return slot;
}

SelectedNames* SelectionMemories::Find(std::string_view location) {
  if (location.empty()) return nullptr;
  const auto known = std::ranges::find(memories_, location, &SelectionMemory::location);
  if (known != memories_.end()) {
    // Relinks the node without copying its names.
    memories_.splice(memories_.begin(), memories_, known);
  } else {
    if (memories_.size() == kCapacity) memories_.pop_back();
    memories_.push_front({std::string(location), {}});
  }
  return &memories_.front().names;
}
