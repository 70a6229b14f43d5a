#include "explorer/view/key_sort.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace {

constexpr size_t kChunkSize = sizeof(uint64_t);

struct Item {
  friend bool operator<(const Item& a, const Item& b) {
    return a.chunk != b.chunk ? a.chunk < b.chunk : a.record < b.record;
  }

  uint64_t chunk;
  uint32_t record;
};

// Items whose keys agree in their first `depth` bytes.
struct Tie {
  std::span<Item> items;
  size_t depth;
};

}  // namespace

// Eight bytes of a key as a number that orders as they do; zeros past its end.
uint64_t SortKeys::ReadChunk(uint32_t record, size_t depth) const {
  static_assert(std::endian::native == std::endian::little);
  const char* source = &bytes_[bounds_[record] + depth];
  const size_t left = KeySize(record) - depth;
  uint64_t chunk = 0;
  if (left >= kChunkSize) {
    std::memcpy(&chunk, source, kChunkSize);
  } else {
    std::memcpy(&chunk, source, left);
  }
  return __builtin_bswap64(chunk);
}

std::vector<uint32_t> SortKeys::SortedOrder() const {
  std::vector<Item> items(bounds_.size() - 1);
  for (uint32_t record = 0; record < items.size(); ++record) items[record].record = record;

  // A stack of our own, since long equal keys would make a recursion as deep as they are long.
  std::vector<Tie> ties{{items, 0}};
  while (!ties.empty()) {
    const auto [tied, depth] = ties.back();
    ties.pop_back();
    for (Item& item : tied) item.chunk = ReadChunk(item.record, depth);
    if (!std::is_sorted(tied.begin(), tied.end())) std::sort(tied.begin(), tied.end());

    for (auto run = tied.begin(); run != tied.end();) {
      const auto end = std::find_if(run, tied.end(),
                                    [run](const Item& item) { return item.chunk != run->chunk; });
      const size_t next = depth + kChunkSize;
      if (end - run > 1 && KeySize(run->record) > next) ties.push_back({{run, end}, next});
      run = end;
    }
  }

  std::vector<uint32_t> order(items.size());
  std::ranges::transform(items, order.begin(), &Item::record);
  return order;
}
