// A first-in, first-out queue of bytes. Its block is reused from the start once all has been read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "foundation/heap_buffer.h"

class YVK_Queue {
 public:
  // Appends `length` bytes, or only makes room for them when `data` is null, and returns their
  // address. Null when the length is negative or the queue cannot grow; it is then unchanged.
  // `data` must not point into the queue.
  std::uint8_t* Add(const void* data, std::int64_t length) {
    if (length < 0 || length > INT32_MAX) return nullptr;
    if (Available() == 0) Clear();
    const int oldSize = buffer_.GetSize();
    if (!buffer_.TryResize(oldSize + length)) return nullptr;
    std::uint8_t* const added = buffer_.Bytes().data() + oldSize;
    if (data) YVK_MoveElements(added, data, static_cast<int>(length), 1);
    return added;
  }

  // The first unread byte; null when there is none.
  std::uint8_t* Get() { return Available() > 0 ? buffer_.Get() + readPosition_ : nullptr; }
  const std::uint8_t* Get() const {
    return Available() > 0 ? buffer_.Get() + readPosition_ : nullptr;
  }
  int Available() const { return std::max(buffer_.GetSize() - readPosition_, 0); }
  std::span<const std::uint8_t> Bytes() const {
    return {Get(), static_cast<std::size_t>(Available())};
  }

  // Marks up to `count` bytes as read.
  void Advance(int count) { readPosition_ += std::clamp(count, 0, Available()); }

  // Keeps the block.
  void Clear() {
    buffer_.Clear();
    readPosition_ = 0;
  }

 private:
  YVK_HeapBuffer buffer_;
  int readPosition_ = 0;
};
