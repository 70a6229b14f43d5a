// Shared ownership with the count inside the object: a handle is one pointer wide, and a new one
// can be made from a plain pointer. The count is not atomic; counted objects stay on one thread.
#pragma once

#include <cstddef>
#include <utility>

// The base of a counted class `T`. A copy of an object starts with a count of its own.
template <typename T>
class RefCounted {
 public:
  void AddRef() const { ++refCount_; }
  void Release() const {
    if (--refCount_ == 0) Delete();
  }
  int RefCount() const { return refCount_; }

 protected:
  RefCounted() = default;
  RefCounted(const RefCounted&) {}
  RefCounted& operator=(const RefCounted&) { return *this; }
  ~RefCounted() = default;

 private:
  // Out of line: inlined, GCC takes two releases of one object for a use after free.
  [[gnu::noinline]] void Delete() const { delete static_cast<const T*>(this); }

  mutable int refCount_ = 0;
};

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Takes a reference of its own on `object`, which may be null.
  explicit RefPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefPtr() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  friend bool operator==(const RefPtr&, const RefPtr&) = default;

 private:
  T* object_ = nullptr;
};

template <typename T, typename... Arguments>
RefPtr<T> MakeRef(Arguments&&... arguments) {
  return RefPtr<T>(new T(std::forward<Arguments>(arguments)...));
}
