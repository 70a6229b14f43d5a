#include "explorer/view/key_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

namespace {

using Item = KeySort::Item;

constexpr size_t kChunkSize = sizeof(uint64_t);
// Fewer items than this are sorted by comparing them.
constexpr size_t kFewItems = 48;
constexpr int kDigitBits = 8;
constexpr size_t kBucketCount = size_t{1} << kDigitBits;

uint64_t LoadChunk(const char* bytes) {
  static_assert(std::endian::native == std::endian::little);
  uint64_t chunk;
  std::memcpy(&chunk, bytes, kChunkSize);
  return __builtin_bswap64(chunk);
}

// The eight bytes of the key from `at`, as a number that orders as they do; past the end are 0s.
// Each is read in one load: gathering the bytes of a short end in memory would stall the load.
uint64_t ChunkOf(std::string_view key, size_t at) {
  if (at + kChunkSize <= key.size()) return LoadChunk(&key[at]);
  const size_t left = key.size() - at;
  if (key.size() >= kChunkSize) {
    return LoadChunk(&key[key.size() - kChunkSize]) << (CHAR_BIT * (kChunkSize - left));
  }
  uint64_t chunk = 0;
  for (size_t i = 0; i < left; ++i) {
    chunk |= uint64_t{static_cast<uint8_t>(key[at + i])} << (CHAR_BIT * (kChunkSize - 1 - i));
  }
  return chunk;
}

// The bits in which any two of the chunks differ: those set in some and clear in others.
struct ChunkBits {
  uint64_t inAny = 0;
  uint64_t inAll = ~uint64_t{0};

  void Add(uint64_t chunk) {
    inAny |= chunk;
    inAll &= chunk;
  }
  uint64_t Differing() const { return inAny ^ inAll; }
};

}  // namespace

// One radix pass's buckets: how many items go to each, where the next goes, and their chunks' bits.
struct KeySort::Buckets {
  std::array<uint32_t, kBucketCount> counts;
  std::array<uint32_t, kBucketCount> next;
  std::array<ChunkBits, kBucketCount> bits;
};

void KeySort::Start(size_t count) {
  constexpr size_t kSpareFactor = 4;
  if (count < items_.capacity() / kSpareFactor) *this = {};
  items_.clear();
  items_.reserve(count);
  keyEnds_.clear();
  keyEnds_.reserve(count);
  stored_ = 0;
}

KeySort::Word* KeySort::BlockOf(uint32_t word) {
  if (word >> kBlockShift == blocks_.size()) {
    blocks_.push_back(std::make_unique_for_overwrite<Word[]>(kBlockWords));
  }
  return blocks_[word >> kBlockShift].get();
}

void KeySort::Add(std::string_view key) {
  items_.push_back({ChunkOf(key, 0), stored_, static_cast<uint32_t>(items_.size())});
  // The words after the first go into the store's blocks, as many into each as it takes.
  for (size_t at = kChunkSize; at < key.size();) {
    Word* const block = BlockOf(stored_);
    uint32_t offset = stored_ & kBlockMask;
    for (; at < key.size() && offset < kBlockWords; at += kChunkSize) {
      block[offset++] = ChunkOf(key, at);
    }
    stored_ = (stored_ & ~kBlockMask) + offset;
  }
  keyEnds_.push_back(stored_);
}

std::span<const KeySort::Item> KeySort::Sort() {
  spare_.resize(items_.size());
  tasks_.clear();
  if (items_.size() > 1) {
    ChunkBits bits;
    for (const Item& item : items_) bits.Add(item.chunk);
    tasks_.push_back({0, static_cast<uint32_t>(items_.size()), false, bits.Differing()});
  }
  // A stack of our own, since long equal keys would make a recursion as deep as they are long.
  auto buckets = std::make_unique<Buckets>();
  while (!tasks_.empty()) {
    const Task task = tasks_.back();
    tasks_.pop_back();
    const std::span<Item> items = ItemsOf(task);
    if (task.differingBits == 0) {
      AdvanceAll(task, items);
    } else if (items.size() < kFewItems) {
      SplitByComparing(task, items);
    } else {
      SplitByBits(task, items, *buckets);
    }
  }
  return items_;
}

std::span<KeySort::Item> KeySort::ItemsOf(const Task& task) {
  std::vector<Item>& buffer = task.inSpare ? spare_ : items_;
  return std::span(buffer).subspan(task.begin, task.end - task.begin);
}

// Deals the items into the other buffer, into one bucket for each value of the eight bits below
// the highest in which they differ.
void KeySort::SplitByBits(const Task& task, std::span<Item> items, Buckets& buckets) {
  const int shift = std::max<int>(std::bit_width(task.differingBits), kDigitBits) - kDigitBits;
  const auto bucketOf = [shift](const Item& item) { return (item.chunk >> shift) % kBucketCount; };
  buckets.counts.fill(0);
  for (const Item& item : items) ++buckets.counts[bucketOf(item)];
  for (uint32_t bucket = 0, start = 0; bucket < kBucketCount; ++bucket) {
    buckets.next[bucket] = start;
    buckets.bits[bucket] = {};
    start += buckets.counts[bucket];
  }

  const Task dealt{task.begin, task.end, !task.inSpare, 0};
  const std::span<Item> out = ItemsOf(dealt);
  for (const Item& item : items) {
    const size_t bucket = bucketOf(item);
    out[buckets.next[bucket]++] = item;
    buckets.bits[bucket].Add(item.chunk);
  }
  for (size_t bucket = 0; bucket < kBucketCount; ++bucket) {
    const uint32_t count = buckets.counts[bucket];
    const uint32_t end = task.begin + buckets.next[bucket];
    const Task part{end - count, end, dealt.inSpare, buckets.bits[bucket].Differing()};
    if (count > 1) tasks_.push_back(part);
    if (count == 1) Finish(part, ItemsOf(part));
  }
}

void KeySort::SplitByComparing(const Task& task, std::span<Item> items) {
  std::ranges::sort(items, {}, &Item::chunk);
  for (auto run = items.begin(); run != items.end();) {
    const auto end = std::find_if(run, items.end(),
                                  [run](const Item& item) { return item.chunk != run->chunk; });
    const auto begin = task.begin + static_cast<uint32_t>(run - items.begin());
    const Task part{begin, begin + static_cast<uint32_t>(end - run), task.inSpare, 0};
    if (end - run > 1) {
      tasks_.push_back(part);
    } else {
      Finish(part, ItemsOf(part));
    }
    run = end;
  }
}

// Moves every item on to its key's next eight bytes; keys that are equal to their ends are ordered
// by their records.
void KeySort::AdvanceAll(const Task& task, std::span<Item> items) {
  constexpr size_t kLead = 8;  // The words of the items ahead are fetched while these are read.
  ChunkBits bits;
  bool anyLeft = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kLead < items.size() && items[i + kLead].next < stored_) {
      __builtin_prefetch(&WordAt(items[i + kLead].next));
    }
    Item& item = items[i];
    const bool left = item.next < keyEnds_[item.record];
    item.chunk = left ? WordAt(item.next++) : 0;
    anyLeft |= left;
    bits.Add(item.chunk);
  }
  if (anyLeft) {
    tasks_.push_back({task.begin, task.end, task.inSpare, bits.Differing()});
    return;
  }
  std::ranges::sort(items, {}, &Item::record);
  Finish(task, items);
}

// The items are in their final places; the records are gathered where Sort hands them out.
void KeySort::Finish(const Task& task, std::span<const Item> items) {
  if (!task.inSpare) return;
  for (size_t i = 0; i < items.size(); ++i) items_[task.begin + i].record = items[i].record;
}
