// Owners for what Windows hands out and wants back.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

template <auto kRelease>
struct ReleaseWith {
  template <class Handle>
  void operator()(Handle handle) const {
    kRelease(handle);
  }
};

// A std::unique_ptr for a handle type: get(), release(), reset() and a test for null.
template <class Handle, auto kRelease>
using UniqueResource = std::unique_ptr<std::remove_pointer_t<Handle>, ReleaseWith<kRelease>>;

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueFindHandle = UniqueResource<HANDLE, FindClose>;
using UniqueMappedView = UniqueResource<const void*, UnmapViewOfFile>;
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;
using UniqueWindow = UniqueResource<HWND, DestroyWindow>;
using UniqueGlobal = UniqueResource<HGLOBAL, GlobalFree>;
// For HFONT, HBRUSH, HPEN, HBITMAP and HRGN.
template <class Handle>
using UniqueGdiObject = UniqueResource<Handle, DeleteObject>;
template <class T>
using UniqueCoTaskMemory = UniqueResource<T*, CoTaskMemFree>;

// The file calls fail with INVALID_HANDLE_VALUE, where an owner expects null.
inline HANDLE NullIfInvalid(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The bytes of a global memory block, locked for the life of this object.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL memory)
      : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  ~LockedGlobal() {
    if (data_) GlobalUnlock(memory_);
  }

  explicit operator bool() const { return data_ != nullptr; }
  template <class T = void>
  T* Get() const {
    return static_cast<T*>(data_);
  }
  std::size_t Size() const { return data_ ? GlobalSize(memory_) : 0; }

 private:
  HGLOBAL memory_;
  void* data_;
};

// A new block of `flags` (GlobalAlloc's) that holds the bytes of `block`, followed by
// `extraBytes` more; null when the block cannot be read or the copy cannot be had.
inline UniqueGlobal CopyGlobal(HGLOBAL block, UINT flags, std::size_t extraBytes = 0) {
  const LockedGlobal from(block);
  if (!from) return nullptr;
  UniqueGlobal copy(GlobalAlloc(flags, from.Size() + extraBytes));
  const LockedGlobal to(copy.get());
  if (!to) return nullptr;
  std::memcpy(to.Get(), from.Get(), from.Size());
  return copy;
}

// A window's client device context.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects a GDI object into a device context, and the previous one back afterwards.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
  ~ScopedSelectObject() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// One reference to a COM interface.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // An in-process object of the class; null when it cannot be made.
  static ComPtr Create(REFCLSID classId) {
    ComPtr object;
    CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), object.PutVoid());
    return object;
  }

  // This interface of `object`; null when it has none or is null itself.
  static ComPtr Query(IUnknown* object) {
    ComPtr result;
    if (object) object->QueryInterface(__uuidof(Interface), result.PutVoid());
    return result;
  }

  explicit operator bool() const { return pointer_ != nullptr; }
  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }

  void Reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }

  // For the out parameter of a call that hands over a reference.
  Interface** Put() {
    Reset();
    return &pointer_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  Interface* pointer_ = nullptr;
};
