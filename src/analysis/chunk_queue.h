// A queue of small records in large chunks. Spent chunks wait in a pool, so that a queue in steady
// use allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <vector>

template <class Record>
class ChunkQueue {
 public:
  static constexpr size_t kChunkBytes = 65472;
  static constexpr size_t kRecordsPerChunk = kChunkBytes / sizeof(Record);
  static constexpr size_t kNoPoolLimit = std::numeric_limits<size_t>::max();

  explicit ChunkQueue(size_t poolLimit = kNoPoolLimit) : poolLimit_(poolLimit) {}

  size_t Size() const { return size_; }
  size_t PooledChunks() const { return chunks_.size() - ChunksInUse(); }

  // The record at `index`, counted from the front; null beyond the back.
  Record* Locate(size_t index) {
    if (index >= size_) return nullptr;
    index += head_;
    return &(*chunks_[index / kRecordsPerChunk])[index % kRecordsPerChunk];
  }

  // Null, with the queue unchanged, when memory is short.
  Record* Append(const Record& record) {
    if (head_ + size_ == chunks_.size() * kRecordsPerChunk && !AddChunk()) return nullptr;
    ++size_;
    return &(*Locate(size_ - 1) = record);
  }

  void PopFront() {
    if (size_ == 0) return;
    --size_;
    if (++head_ < kRecordsPerChunk) return;
    head_ = 0;
    std::ranges::rotate(chunks_, chunks_.begin() + 1);
    TrimPool();
  }

  void TruncateBack(size_t records) {
    size_ -= std::min(records, size_);
    if (size_ == 0) head_ = 0;
    TrimPool();
  }

  void Clear() { TruncateBack(size_); }

 private:
  using Chunk = std::array<Record, kRecordsPerChunk>;

  size_t ChunksInUse() const { return (head_ + size_ + kRecordsPerChunk - 1) / kRecordsPerChunk; }

  bool AddChunk() {
    try {
      chunks_.push_back(std::make_unique<Chunk>());
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  void TrimPool() {
    while (PooledChunks() > poolLimit_) chunks_.pop_back();
  }

  std::vector<std::unique_ptr<Chunk>> chunks_;  // Those in use, oldest first; then the pool.
  size_t head_ = 0;                             // The front record's place in the first chunk.
  size_t size_ = 0;
  size_t poolLimit_;
};
