#include "foundation/heap_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr std::int64_t kLargestSize = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kPageSize = 4096;
constexpr std::int64_t kLargestStep = 4 * 1024 * 1024;
// Left free in a block's last page for the allocator's own header.
constexpr std::int64_t kAllocatorOverhead = 96;

constexpr std::int64_t WholePages(std::int64_t bytes) {
  return bytes / kPageSize * kPageSize;
}

}  // namespace

YVK_HeapBuffer::YVK_HeapBuffer(const YVK_HeapBuffer& other) : granularity_(other.granularity_) {
  if (other.capacity_ == 0 || !Reallocate(other.capacity_, 0)) return;
  size_ = other.size_;
  std::ranges::copy(other.Bytes(), data_);
}

YVK_HeapBuffer::YVK_HeapBuffer(YVK_HeapBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)),
      granularity_(other.granularity_) {}

YVK_HeapBuffer& YVK_HeapBuffer::operator=(const YVK_HeapBuffer& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

YVK_HeapBuffer& YVK_HeapBuffer::operator=(YVK_HeapBuffer&& other) noexcept {
  YVK_HeapBuffer taken(std::move(other));
  std::swap(data_, taken.data_);
  capacity_ = taken.capacity_;
  size_ = taken.size_;
  return *this;
}

YVK_HeapBuffer::~YVK_HeapBuffer() {
  std::free(data_);
}

bool YVK_HeapBuffer::TryResize(std::int64_t size, bool allowShrink) {
  if (size > kLargestSize) return false;
  const int newSize = static_cast<int>(std::max<std::int64_t>(size, 0));
  const bool shrinks = allowShrink && newSize < size_ && newSize < ShrinkThreshold();
  if (newSize > capacity_ || shrinks) {
    if (!Reallocate(CapacityFor(newSize), std::min(size_, newSize))) return false;
  }
  size_ = newSize;
  return true;
}

std::uint8_t* YVK_HeapBuffer::Resize(std::int64_t size, bool allowShrink) {
  static_cast<void>(TryResize(size, allowShrink));
  return Get();
}

void YVK_HeapBuffer::Reserve(int capacity) {
  if (capacity > capacity_) Reallocate(capacity, size_);
}

void YVK_HeapBuffer::CopyFrom(const YVK_HeapBuffer& source) {
  if (TryResize(source.size_, true)) {
    YVK_MoveElements(data_, source.data_, size_, 1);
  } else {
    Resize(0, true);
  }
}

int YVK_HeapBuffer::ShrinkThreshold() const {
  const std::int64_t withoutSlack = capacity_ - std::int64_t{4} * granularity_;
  return static_cast<int>(
      std::max<std::int64_t>(1, std::min<std::int64_t>(capacity_ / 2, withoutSlack)));
}

int YVK_HeapBuffer::CapacityFor(int size) const {
  if (size == 0) return 0;
  const std::int64_t step = std::max(granularity_, size / 2);
  std::int64_t capacity = size + step;
  if (granularity_ >= kPageSize) {
    const std::int64_t pagedStep = std::clamp(WholePages(step), kPageSize, kLargestStep);
    capacity = WholePages(size + pagedStep + kAllocatorOverhead) - kAllocatorOverhead;
  }
  return static_cast<int>(std::min(capacity, kLargestSize));
}

bool YVK_HeapBuffer::Reallocate(int capacity, int bytesToKeep) {
  if (capacity == capacity_) return true;
  void* block = nullptr;
  if (capacity == 0) {
    std::free(data_);
  } else {
    block = std::realloc(data_, static_cast<std::size_t>(capacity));
    if (!block) {
      block = std::malloc(static_cast<std::size_t>(capacity));
      if (!block) return false;
      YVK_MoveElements(block, data_, bytesToKeep, 1);
      std::free(data_);
    }
  }
  data_ = static_cast<std::uint8_t*>(block);
  capacity_ = capacity;
  return true;
}

void YVK_MoveElements(void* destination, const void* source, int count, int elementSize) {
  if (destination == source || count <= 0 || elementSize <= 0) return;
  std::memmove(destination, source,
               static_cast<std::size_t>(count) * static_cast<std::size_t>(elementSize));
}
