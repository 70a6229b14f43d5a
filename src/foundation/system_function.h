// Looks up a function that only some versions of Windows have.
#pragma once

#include <windows.h>

// Null when the library or the function is missing.
template <class Function>
Function* FindSystemFunction(HMODULE library, const char* name) {
  const FARPROC address = library ? GetProcAddress(library, name) : nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}
