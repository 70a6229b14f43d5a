/*
 * Looks up the per-monitor DPI functions of user32 at run time, so that the program also loads
 * where Windows lacks them. The scale and the positioning function each test the thread's
 * awareness on their first call and keep the answer, so the context has to be set before either is
 * used.
 */
#include "foundation/dpi.h"

#include "foundation/system_function.h"
#include "foundation/utf8_files.h"
#include "host_api/raster.h"

namespace {

constexpr char kUser32[] = "user32.dll";
constexpr INT_PTR kPerMonitorAwareV2 = -4;
constexpr UINT kUnitDpi = 96;

template <class Function>
Function* FindInUser32(const char* name) {
  return FindSystemFunction<Function>(GetModuleHandleA(kUser32), name);
}

bool IsThreadPerMonitorAware() {
  const auto threadContext = FindInUser32<HANDLE WINAPI()>("GetThreadDpiAwarenessContext");
  const auto areEqual = FindInUser32<BOOL WINAPI(HANDLE, HANDLE)>("AreDpiAwarenessContextsEqual");
  return threadContext && areEqual &&
         areEqual(threadContext(), reinterpret_cast<HANDLE>(kPerMonitorAwareV2));
}

}  // namespace

HANDLE YVK_SetThreadDpiAwarenessContext(HANDLE context) {
  static const auto setContext = FindSystemFunction<HANDLE WINAPI(HANDLE)>(
      YVK_LoadLibraryUTF8(kUser32), "SetThreadDpiAwarenessContext");
  return setContext ? setContext(context) : nullptr;
}

int YVK_GetWindowDpiScale(HWND window) {
  static const auto dpiOfWindow =
      IsThreadPerMonitorAware() ? FindInUser32<UINT WINAPI(HWND)>("GetDpiForWindow") : nullptr;
  if (!dpiOfWindow) return 0;
  // At 144 dpi this gives 144 * 256 / 96 = 384, one and a half times kUnitScale.
  return window ? static_cast<int>(dpiOfWindow(window) * kUnitScale / kUnitDpi) : kUnitScale;
}

void YVK_SetWindowPosDpiAware(HWND window, HWND insertAfter, int x, int y, int width, int height,
                              UINT flags) {
  // With any of these flags there is nothing to split, or the caller does not want it split.
  constexpr UINT kNeedsOneStep =
      kSetWindowPosInOneStep | SWP_ASYNCWINDOWPOS | SWP_NOMOVE | SWP_NOSIZE;
  constexpr UINT kQuietMove =
      SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_DEFERERASE;
  static const bool perMonitorAware = IsThreadPerMonitorAware();
  if (!window) return;

  // A child is placed relative to its parent and moves between monitors only along with it, so it
  // needs no separate move.
  const bool isChild = GetWindowLongA(window, GWL_STYLE) & WS_CHILD;
  if (perMonitorAware && !isChild && !(flags & kNeedsOneStep)) {
    // Moves without sizing, redrawing, activating or restacking; the call at the end does those as
    // the caller's flags ask, with the move now left out.
    SetWindowPos(window, nullptr, x, y, 0, 0, kQuietMove);
    flags |= SWP_NOMOVE;
  }
  // kSetWindowPosInOneStep is private to this module and is removed before Windows sees the flags.
  SetWindowPos(window, insertAfter, x, y, width, height, flags & ~kSetWindowPosInOneStep);
}
