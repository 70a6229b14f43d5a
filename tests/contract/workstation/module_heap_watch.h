// Tells of every block that the loaded module's heap gives out or takes back, for as long as it
// lives: it takes the module's imports of the C library's malloc, calloc, realloc and free, and
// hands each block, after the call and under one lock, to a note. So whoever follows the module's
// objects learns when their memory is freed, and when it is given out again.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/import_patch.h"

class ModuleHeapWatch {
 public:
  using Note = void(void* block, int32_t freed);

  // One at a time.
  ModuleHeapWatch(HMODULE module, Note* note);
  ModuleHeapWatch(const ModuleHeapWatch&) = delete;
  ModuleHeapWatch& operator=(const ModuleHeapWatch&) = delete;
  ~ModuleHeapWatch();

  // Every one of the four was found among the module's imports.
  bool Applied() const;

 private:
  std::vector<std::unique_ptr<test::ImportPatch>> patches_;
};
