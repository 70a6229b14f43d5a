#include "tests/support/gui_resources.h"

#include <windows.h>

#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstring>

namespace {

// Wine answers GetGuiResources with 0, but keeps a table of GDI handles where Windows keeps its
// own, at the same place in the process block: a row of 24 bytes for each handle, in both widths,
// whose byte 14 is 0 once the handle is free. (Its first bytes then link the free rows.)
#ifdef _WIN64
constexpr size_t kGdiTableOffset = 0xF8;
#else
constexpr size_t kGdiTableOffset = 0x94;
#endif
constexpr size_t kGdiRowBytes = 24;
constexpr size_t kGdiInUseByte = 14;
constexpr size_t kGdiRows = 0x10000;

int CountGdiRows() {
  PROCESS_BASIC_INFORMATION process = {};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                sizeof process, nullptr) != 0)
    return 0;
  const auto* block = reinterpret_cast<const uint8_t*>(process.PebBaseAddress);
  const uint8_t* table = nullptr;
  std::memcpy(&table, block + kGdiTableOffset, sizeof table);
  if (!table) return 0;
  int count = 0;
  for (size_t row = 0; row < kGdiRows; ++row)
    count += table[row * kGdiRowBytes + kGdiInUseByte] != 0;
  return count;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountTopWindow(HWND window, LPARAM count) {
  CountWindow(window, count);
  EnumChildWindows(window, CountWindow, count);  // Their children too.
  return TRUE;
}

int CountThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountTopWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace

GuiResources MeasureGuiResources() {
  GuiResources resources;
  const HANDLE process = GetCurrentProcess();
  resources.gdiObjects = static_cast<int>(GetGuiResources(process, GR_GDIOBJECTS));
  if (resources.gdiObjects == 0) resources.gdiObjects = CountGdiRows();
  resources.userObjects = static_cast<int>(GetGuiResources(process, GR_USEROBJECTS));
  if (resources.userObjects == 0) resources.userObjects = CountThreadWindows();

  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory))
    // Wine leaves the first 0; Windows reports the same commit charge in both.
    resources.privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
  return resources;
}
