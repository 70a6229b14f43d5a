// Ownership of the objects that cross the module's boundary: sources, fonts, bitmaps, pitch
// shifters and line files. Slot 0 of each is an ordinary virtual `Destroy()`. A virtual destructor
// would take two slots, and whoever made the object must also be the one who frees it.
#pragma once

#include <memory>

struct HostObjectDeleter {
  template <typename T>
  void operator()(T* object) const {
    object->Destroy();
  }
};

template <typename T>
using HostPtr = std::unique_ptr<T, HostObjectDeleter>;
