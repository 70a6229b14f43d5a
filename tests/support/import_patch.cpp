#include "tests/support/import_patch.h"

#include <cstring>

namespace test {
namespace {

template <typename T>
T* At(HMODULE module, DWORD offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void Write(void** slot, void* value) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

bool StillLoaded(void* address) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCWSTR>(address), &module);
}

}  // namespace

ImportPatch::ImportPatch(HMODULE module, const char* function, void* standIn) {
  const auto* dos = At<IMAGE_DOS_HEADER>(module, 0);
  const auto* headers = At<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return;
  for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); library->Name;
       ++library) {
    // The names, beside the table that the loader has filled with addresses.
    auto* name = At<IMAGE_THUNK_DATA>(
        module, library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk);
    auto* address = At<IMAGE_THUNK_DATA>(module, library->FirstThunk);
    for (; name->u1.AddressOfData; ++name, ++address) {
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
      const auto* byName =
          At<IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(name->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      auto** slot = reinterpret_cast<void**>(&address->u1.Function);
      slots_.push_back({slot, *slot});
      Write(slot, standIn);
    }
  }
}

ImportPatch::~ImportPatch() {
  for (const Slot& slot : slots_) {
    if (StillLoaded(slot.address)) Write(slot.address, slot.original);
  }
}

}  // namespace test
