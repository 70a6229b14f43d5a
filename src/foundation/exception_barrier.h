// No exception may cross into the host or into Windows. Every function that they call back is
// handed over inside one of these; when it throws, which only a lack of memory should make it do,
// the caller gets a zero answer.
//
//   CommandHook* hook = Guarded<Mex_HookCommand>;
#pragma once

#include <windows.h>

#include <type_traits>

template <auto kFunction, typename... Arguments>
std::invoke_result_t<decltype(kFunction), Arguments...> Guarded(Arguments... arguments) noexcept {
  try {
    return kFunction(arguments...);
  } catch (...) {
    return std::invoke_result_t<decltype(kFunction), Arguments...>();
  }
}

// For a window or dialog procedure, which has a calling convention of its own.
template <auto kProcedure>
std::invoke_result_t<decltype(kProcedure), HWND, UINT, WPARAM, LPARAM> CALLBACK
GuardedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return Guarded<kProcedure>(window, message, wParam, lParam);
}
