// Lists of pointers to objects.
//
// A YVK_PointerList deletes an element only when asked to, and never in its destructor; a
// YVK_OwningPointerList deletes what it still holds. Indexes are checked everywhere.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>

#include "foundation/typed_buffer.h"
#include "host_api/pointer_list_record.h"

template <class T>
class YVK_PointerList {
 public:
  constexpr YVK_PointerList() = default;
  explicit YVK_PointerList(int granularity, int reserve = 0) : slots_(granularity, reserve) {}

  int GetSize() const { return slots_.GetSize(); }
  bool IsEmpty() const { return slots_.IsEmpty(); }
  T** begin() { return slots_.begin(); }
  T** end() { return slots_.end(); }
  T* const* begin() const { return slots_.begin(); }
  T* const* end() const { return slots_.end(); }

  // The list as the host reads it; valid until the list changes.
  PointerListRecord<T> AsRecord() {
    const YVK_HeapBuffer& block = slots_.GetHeapBuffer();
    return {slots_.Get(), block.GetCapacity(), block.GetSize(), block.GetGranularity()};
  }

  // Null for an index out of range.
  T* Get(int index) const { return slots_.HasIndex(index) ? slots_[index] : nullptr; }

  // These return the element, or null when nothing was stored. Insert clamps its index.
  T* Set(int index, T* element) {
    return slots_.HasIndex(index) ? slots_[index] = element : nullptr;
  }
  T* Add(T* element) { return slots_.Add(element) ? element : nullptr; }
  T* Insert(int index, T* element) { return slots_.Insert(index, element) ? element : nullptr; }

  // The index of the first slot that holds `element`; -1 when none does, and for null.
  int Find(const T* element) const {
    const auto found = element ? std::find(begin(), end(), element) : end();
    return found == end() ? -1 : static_cast<int>(found - begin());
  }

  // Binary search with compare(key, element) giving negative, zero or positive; -1 when absent.
  template <class Key, class Compare>
  int FindSorted(const Key& key, Compare compare) const {
    int low = 0;
    int high = GetSize();
    while (low != high) {
      const int middle = (low + high) / 2;
      const auto order = compare(key, slots_[middle]);
      if (order == 0) return middle;
      if (order > 0) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return -1;
  }

  // Removes a slot and leaves its element alive.
  void Delete(int index) { slots_.Delete(index); }

  // With `wantDelete` the element, even a null one, first goes to `deleteElement`.
  template <std::invocable<T*> Deleter = std::default_delete<T>>
  void Delete(int index, bool wantDelete, Deleter deleteElement = {}) {
    if (wantDelete && slots_.HasIndex(index)) std::invoke(deleteElement, slots_[index]);
    slots_.Delete(index);
  }

  // Removes every slot, keeps the block and leaves the elements alive.
  void Empty() { slots_.Clear(); }

  // Deletes the elements from the last to the first; each is still listed while it is deleted.
  template <std::invocable<T*> Deleter>
  void Empty(Deleter deleteElement) {
    for (int index = GetSize() - 1; index >= 0; --index) {
      if (T* element = Get(index)) std::invoke(deleteElement, element);
      slots_.Resize(std::min(index, GetSize()));
    }
    Empty();
  }

  template <std::invocable<T*> Deleter = std::default_delete<T>>
  void Empty(bool wantDelete, Deleter deleteElement = {}) {
    if (wantDelete) {
      Empty(deleteElement);
    } else {
      Empty();
    }
  }

 private:
  YVK_TypedBuffer<T*> slots_;
};

template <class T>
class YVK_OwningPointerList : public YVK_PointerList<T> {
 public:
  using DeleteFunction = void (*)(T*);

  // Without a function the elements are released with `delete`.
  constexpr YVK_OwningPointerList() = default;
  constexpr explicit YVK_OwningPointerList(DeleteFunction deleteElement)
      : deleteElement_(deleteElement ? deleteElement : PlainDelete) {}
  YVK_OwningPointerList(const YVK_OwningPointerList&) = delete;
  YVK_OwningPointerList& operator=(const YVK_OwningPointerList&) = delete;
  ~YVK_OwningPointerList() { this->Empty(deleteElement_); }

 private:
  static void PlainDelete(T* element) { delete element; }

  DeleteFunction deleteElement_ = PlainDelete;
};
