// A growable array of plain values in a YVK_HeapBuffer. Never throws: when it cannot grow it
// keeps its elements and says so in the result.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>

#include "foundation/heap_buffer.h"

template <class T>
class YVK_TypedBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

 public:
  constexpr YVK_TypedBuffer() = default;
  explicit YVK_TypedBuffer(int granularity, int reserve = 0) : buffer_(granularity) {
    Resize(reserve);
    Clear();
  }

  // Null when empty.
  T* Get() { return reinterpret_cast<T*>(buffer_.Get()); }
  const T* Get() const { return reinterpret_cast<const T*>(buffer_.Get()); }
  int GetSize() const { return buffer_.GetSize() / kElementSize; }
  bool IsEmpty() const { return buffer_.GetSize() == 0; }
  bool HasIndex(int index) const { return index >= 0 && index < GetSize(); }
  const YVK_HeapBuffer& GetHeapBuffer() const { return buffer_; }

  T& operator[](int index) { return Get()[index]; }
  const T& operator[](int index) const { return Get()[index]; }
  T* begin() { return Get(); }
  T* end() { return Get() + GetSize(); }
  const T* begin() const { return Get(); }
  const T* end() const { return Get() + GetSize(); }

  // New elements are undefined.
  [[nodiscard]] bool TryResize(std::int64_t count, bool allowShrink = false) {
    return count <= INT32_MAX &&
           buffer_.TryResize(std::max<std::int64_t>(count, 0) * kElementSize, allowShrink);
  }

  // TryResize, then Get; a failure shows as a count other than the one asked for.
  T* Resize(std::int64_t count, bool allowShrink = false) {
    static_cast<void>(TryResize(count, allowShrink));
    return Get();
  }

  // Keeps the block.
  void Clear() { buffer_.Clear(); }

  bool Add(T value) { return Insert(GetSize(), value); }

  // The index is clamped into 0..count.
  bool Insert(int index, T value) {
    const int count = GetSize();
    if (!TryResize(std::int64_t{count} + 1)) return false;
    T* const slot = begin() + std::clamp(index, 0, count);
    std::copy_backward(slot, begin() + count, end());
    *slot = value;
    return true;
  }

  // Does nothing for an index out of range.
  void Delete(int index) {
    if (!HasIndex(index)) return;
    std::copy(begin() + index + 1, end(), begin() + index);
    Resize(GetSize() - 1);
  }

  // Keeps the order of the others, and returns how many elements went.
  template <class Predicate>
  int DeleteIf(Predicate predicate) {
    const int count = GetSize();
    Resize(std::remove_if(begin(), end(), predicate) - begin());
    return count - GetSize();
  }

 private:
  // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer.
  static constexpr int kElementSize = sizeof(T);

  YVK_HeapBuffer buffer_;
};

// `table` holds each of 0..count-1 once; afterwards table[v] is the index at which v stood. The
// table stays as it is when no working memory can be had.
inline void YVK_InvertPermutation(int* table, int count) {
  YVK_TypedBuffer<int> inverse;
  if (!inverse.TryResize(count)) return;
  for (int i = 0; i < count; ++i) inverse[table[i]] = i;
  std::ranges::copy(inverse, table);
}
