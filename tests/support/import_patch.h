// Points a loaded module's calls of one imported function at a stand-in, for the object's life.
//
// The module must call the function through its import table, as code that links the system's
// libraries does. The stand-in must have the function's own type.
#pragma once

#include <windows.h>

#include <vector>

namespace test {

class ImportPatch {
 public:
  // Every import of that name, from whichever library, is patched.
  ImportPatch(HMODULE module, const char* function, void* standIn);
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  // Puts the function back, unless the module has been unloaded meanwhile.
  ~ImportPatch();

  bool Applied() const { return !slots_.empty(); }

 private:
  struct Slot {
    void** address;
    void* original;
  };
  std::vector<Slot> slots_;
};

}  // namespace test
