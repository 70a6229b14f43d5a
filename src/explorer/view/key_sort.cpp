#include "explorer/view/key_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

using Item = KeySort::Item;
using Items = std::span<Item>;

constexpr size_t kChunkSize = sizeof(uint64_t);
constexpr size_t kBlockSize = 256 * 1024;
// Fewer items than this are sorted by comparing them.
constexpr size_t kFewItems = 64;

// Moves on to the key's next eight bytes, as a number that orders as they do. Past its end are 0s.
void Advance(Item& item) {
  static_assert(std::endian::native == std::endian::little);
  uint64_t chunk = 0;
  if (item.restSize >= kChunkSize) {
    std::memcpy(&chunk, item.rest, kChunkSize);
  } else {
    std::memcpy(&chunk, item.rest, item.restSize);
  }
  const uint32_t taken = std::min<uint32_t>(item.restSize, kChunkSize);
  item = {__builtin_bswap64(chunk), item.rest + taken, item.restSize - taken, item.record};
}

// The bits in which any two of the chunks differ.
uint64_t DifferingBits(Items items) {
  uint64_t bits = 0;
  for (const Item& item : items) bits |= item.chunk ^ items.front().chunk;
  return bits;
}

void SplitByComparing(Items items, std::vector<Items>& unsorted) {
  std::ranges::sort(items, {}, &Item::chunk);
  for (auto run = items.begin(); run != items.end();) {
    const auto end = std::find_if(run, items.end(),
                                  [run](const Item& item) { return item.chunk != run->chunk; });
    if (end - run > 1) unsorted.emplace_back(run, end);
    run = end;
  }
}

// Deals the items, in place, into one bucket for each value of eight bits of their chunks.
void SplitByBits(Items items, int shift, std::vector<Items>& unsorted) {
  constexpr size_t kBuckets = 256;
  const auto bucketOf = [shift](const Item& item) { return (item.chunk >> shift) % kBuckets; };
  std::array<size_t, kBuckets> next{}, ends{};
  for (const Item& item : items) ++ends[bucketOf(item)];
  for (size_t bucket = 0, start = 0; bucket < kBuckets; start = ends[bucket++]) {
    if (ends[bucket] > 1) unsorted.push_back(items.subspan(start, ends[bucket]));
    next[bucket] = start;
    ends[bucket] += start;
  }
  for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
    while (next[bucket] < ends[bucket]) {
      Item& item = items[next[bucket]];
      std::swap(item, items[next[bucketOf(item)]++]);
    }
  }
}

}  // namespace

void KeySort::Start(size_t count) {
  constexpr size_t kSpareFactor = 4;
  if (count < items_.capacity() / kSpareFactor) *this = {};
  items_.clear();
  items_.reserve(count);
  for (std::string& block : blocks_) block.clear();
  currentBlock_ = 0;
}

const char* KeySort::Store(std::string_view bytes) {
  for (;; ++currentBlock_) {
    if (currentBlock_ == blocks_.size()) {
      blocks_.emplace_back().reserve(std::max(kBlockSize, bytes.size()));
    }
    std::string& block = blocks_[currentBlock_];
    if (block.capacity() - block.size() < bytes.size()) continue;
    block += bytes;
    return block.data() + block.size() - bytes.size();
  }
}

void KeySort::Add(uint32_t record, std::string_view key) {
  Item item{0, key.data(), static_cast<uint32_t>(key.size()), record};
  Advance(item);
  item.rest = Store({item.rest, item.restSize});
  items_.push_back(item);
}

std::span<const Item> KeySort::Sort() {
  // A stack of our own, since long equal keys would make a recursion as deep as they are long.
  std::vector<Items> unsorted;
  if (!items_.empty()) unsorted.emplace_back(items_);
  while (!unsorted.empty()) {
    const Items items = unsorted.back();
    unsorted.pop_back();
    if (const uint64_t bits = DifferingBits(items); bits != 0 && items.size() < kFewItems) {
      SplitByComparing(items, unsorted);
    } else if (bits != 0) {
      SplitByBits(items, std::max<int>(std::bit_width(bits), 8) - 8, unsorted);
    } else if (items.front().restSize == 0) {
      std::ranges::sort(items, {}, &Item::record);
    } else {
      for (Item& item : items) Advance(item);
      unsorted.push_back(items);
    }
  }
  return items_;
}
