// The growable block of bytes under the foundation's strings, arrays, lists and queues.
//
// Nothing here throws. A size that cannot be had, for want of memory or because it passes
// INT32_MAX, leaves the old contents in place.
#pragma once

#include <cstdint>
#include <span>

class YVK_HeapBuffer {
 public:
  static constexpr int kDefaultGranularity = 4096;

  constexpr YVK_HeapBuffer() = default;
  // The granularity is the least amount by which the block outgrows a requested size.
  constexpr explicit YVK_HeapBuffer(int granularity) : granularity_(granularity) {}
  // A copy that cannot be allocated is empty.
  YVK_HeapBuffer(const YVK_HeapBuffer& other);
  YVK_HeapBuffer(YVK_HeapBuffer&& other) noexcept;
  YVK_HeapBuffer& operator=(const YVK_HeapBuffer& other);
  YVK_HeapBuffer& operator=(YVK_HeapBuffer&& other) noexcept;
  ~YVK_HeapBuffer();

  // Null while the size is 0, even if a block is held.
  std::uint8_t* Get() { return size_ > 0 ? data_ : nullptr; }
  const std::uint8_t* Get() const { return size_ > 0 ? data_ : nullptr; }
  std::span<std::uint8_t> Bytes() { return {data_, static_cast<std::size_t>(size_)}; }
  std::span<const std::uint8_t> Bytes() const { return {data_, static_cast<std::size_t>(size_)}; }
  int GetSize() const { return size_; }
  int GetCapacity() const { return capacity_; }
  int GetGranularity() const { return granularity_; }

  // New bytes are undefined, and a negative size counts as 0. With `allowShrink` a size far below
  // the capacity gives memory back.
  [[nodiscard]] bool TryResize(std::int64_t size, bool allowShrink = false);
  // TryResize, then Get; a failure shows as a size other than the one asked for.
  std::uint8_t* Resize(std::int64_t size, bool allowShrink = false);
  // Makes room for exactly `capacity` bytes unless there is that much already.
  void Reserve(int capacity);
  // Keeps the block.
  void Clear() { size_ = 0; }
  // Leaves this buffer empty when the copy cannot be allocated.
  void CopyFrom(const YVK_HeapBuffer& source);

 private:
  int ShrinkThreshold() const;
  int CapacityFor(int size) const;
  bool Reallocate(int capacity, int bytesToKeep);

  std::uint8_t* data_ = nullptr;
  std::int32_t capacity_ = 0;
  std::int32_t size_ = 0;
  std::int32_t granularity_ = kDefaultGranularity;
};

// Moves `count` elements; the two ranges may overlap.
void YVK_MoveElements(void* destination, const void* source, int count, int elementSize);
