// Ownership of the objects that cross the module's boundary in either direction: sources, section
// sources, pitch shifters, fonts, bitmaps and line files.
//
// The workstation is built with the Windows C++ compiler whose virtual destructor takes a single
// slot: a deleting destructor that receives `this` and a flag, and frees the memory when bit 0 of
// the flag is set. At 32 bits it is a thiscall (`this` in ECX, the flag on the stack, which the
// callee takes off). GCC, which builds this project, gives a virtual destructor two slots, so each
// interface declares that one slot as an ordinary virtual function that takes the flag. Its maker
// implements it, so that whoever made an object also frees it.
#pragma once

#include <cstdint>
#include <memory>

// Bit 0 of the flag of slot 0: free the memory once the object is destroyed.
inline constexpr int32_t kFreeObject = 1;

class HostObject {
 public:
  virtual void DeletingDestructor(int32_t flags) = 0;

 protected:
  ~HostObject() = default;
};

// Slot 0 of a class whose destructor frees all it holds: it destroys the object, and frees it when
// asked to, so that it serves a delete and an explicit destructor call alike.
template <typename T>
void DestroyHostObject(T* object, int32_t flags) {
  if (flags & kFreeObject) {
    delete object;
  } else {
    std::destroy_at(object);
  }
}

struct HostObjectDeleter {
  void operator()(HostObject* object) const { object->DeletingDestructor(kFreeObject); }
};

template <typename T>
using HostPtr = std::unique_ptr<T, HostObjectDeleter>;
