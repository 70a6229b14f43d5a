// Sorting many records by keys that compare as plain bytes. It is several times faster than a
// comparison that looks at the records, as it touches each key once for every eight bytes it needs.
//
// The keys are kept as words that order as their bytes do, eight bytes each. Each item holds the
// word of its key that is being compared; the radix passes deal the items from one buffer into the
// other, which streams through memory where swapping them in place would wait for every item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class KeySort {
 public:
  struct Item {
    uint64_t chunk;  // The eight bytes of the key that are being compared; past its end, 0s.
    uint32_t next;   // Where the key's next word lies in the store.
    uint32_t record;
  };

  // Forgets the keys but keeps their memory, unless that is far more than `count` keys will need.
  void Start(size_t count);
  // Records are numbered in the order of their keys' adding, from 0. No key may be the beginning of
  // a longer one.
  void Add(std::string_view key);
  // In the order of the keys, and of the records' numbers where those are equal.
  std::span<const Item> Sort();

 private:
  using Word = uint64_t;
  // Items [begin, end) of one buffer, whose chunks differ in `differingBits` only.
  struct Task {
    uint32_t begin;
    uint32_t end;
    bool inSpare;
    uint64_t differingBits;
  };
  struct Buckets;

  Word& WordAt(uint32_t index) const { return blocks_[index >> kBlockShift][index & kBlockMask]; }
  // The block that holds word number `word`, made when it is the first word of a new one.
  Word* BlockOf(uint32_t word);

  std::span<Item> ItemsOf(const Task& task);
  void Run(const Task& task);
  void SplitByBits(const Task& task, std::span<Item> items, Buckets& buckets);
  void SplitByComparing(const Task& task, std::span<Item> items);
  void AdvanceAll(const Task& task, std::span<Item> items);
  void Finish(const Task& task, std::span<const Item> items);

  // The store is kept in blocks of this many words: growing copies nothing and needs no large
  // stretch of address space. A key's words follow each other by their numbers, across blocks.
  static constexpr int kBlockShift = 15;
  static constexpr uint32_t kBlockWords = uint32_t{1} << kBlockShift;
  static constexpr uint32_t kBlockMask = kBlockWords - 1;

  std::vector<Item> items_;  // In the order of the keys once sorted.
  std::vector<Item> spare_;
  std::vector<uint32_t> keyEnds_;  // For each record, the number of the word after its key's.
  std::vector<std::unique_ptr<Word[]>> blocks_;
  uint32_t stored_ = 0;  // Words in use.
  std::vector<Task> tasks_;
};
