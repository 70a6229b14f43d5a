// Sorting many records by keys that compare as plain bytes. It is several times faster than a
// comparison that looks at the records, as it touches each key once for every eight bytes it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The keys of records 0, 1, 2 and so on. No key may be the beginning of a longer one.
class SortKeys {
 public:
  // `write` appends the next key to the string that it is given.
  template <typename Write>
  void Add(Write write) {
    write(bytes_);
    bounds_.push_back(bytes_.size());
  }

  // The records' numbers in the order of their keys; equal keys keep their order.
  std::vector<uint32_t> SortedOrder() const;

 private:
  size_t KeySize(uint32_t record) const { return bounds_[record + 1] - bounds_[record]; }
  uint64_t ReadChunk(uint32_t record, size_t depth) const;

  std::string bytes_;
  std::vector<size_t> bounds_{0};  // Key i lies in [bounds_[i], bounds_[i + 1]).
};
