// Sorting many records by keys that compare as plain bytes. It is several times faster than a
// comparison that looks at the records, as it touches each key once for every eight bytes it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KeySort {
 public:
  struct Item {
    uint64_t chunk;    // The eight bytes of the key that are being compared.
    const char* rest;  // Those that follow.
    uint32_t restSize;
    uint32_t record;
  };

  // Forgets the keys but keeps their memory, unless that is far more than `count` keys will need.
  void Start(size_t count);
  // No key may be the beginning of a longer one.
  void Add(uint32_t record, std::string_view key);
  // In the order of the keys, and of the records' numbers where those are equal.
  std::span<const Item> Sort();

 private:
  const char* Store(std::string_view bytes);

  std::vector<Item> items_;
  // Many blocks, not one: growing copies nothing and needs no large stretch of address space.
  std::deque<std::string> blocks_;
  size_t currentBlock_ = 0;
};
