/*
 * Swaps a control's window procedure and keeps the old one in window properties, so that the state
 * goes with the window and needs no table. The new procedure hands messages on through PassOn or
 * PassOnWide. WM_NCDESTROY has to reach PassOn, because that is where the subclass and its
 * properties are removed.
 */
#include "foundation/control_subclass.h"

namespace {

constexpr char kOldProcedure[] = "YVKUTF8OldProc";
constexpr char kOldWideProcedure[] = "YVKUTF8OldProcW";

// A saved procedure may be a handle, which only CallWindowProc and SetWindowLongPtr understand.
WNDPROC SavedProcedure(HWND control, const char* property) {
  return reinterpret_cast<WNDPROC>(GetPropA(control, property));
}

// Falls back on the ordinary saved procedure for controls subclassed without `keepWideProcedure`.
WNDPROC WideProcedure(HWND control) {
  const WNDPROC wide = SavedProcedure(control, kOldWideProcedure);
  return wide ? wide : SavedProcedure(control, kOldProcedure);
}

}  // namespace

bool IsSubclassedForUTF8(HWND control) {
  return control && SavedProcedure(control, kOldProcedure);
}

bool SubclassForUTF8(HWND control, WNDPROC procedure, bool keepWideProcedure) {
  if (!control || IsSubclassedForUTF8(control)) return false;
  if (keepWideProcedure) {
    // Must be read before the replacement below; afterwards it would give the new procedure.
    const LONG_PTR wide = GetWindowLongPtrW(control, GWLP_WNDPROC);
    SetPropA(control, kOldWideProcedure, reinterpret_cast<HANDLE>(wide));
  }
  const LONG_PTR old =
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  return SetPropA(control, kOldProcedure, reinterpret_cast<HANDLE>(old));
}

LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC old = SavedProcedure(control, kOldProcedure);
  if (!old) return 0;
  // The last message a window gets. `old` was fetched above, so it can still be called once the
  // properties are gone.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropA(control, kOldProcedure);
    RemovePropA(control, kOldWideProcedure);
  }
  return CallWindowProcA(old, control, message, wParam, lParam);
}

LRESULT PassOnWide(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC old = WideProcedure(control);
  return old ? CallWindowProcW(old, control, message, wParam, lParam) : 0;
}

ScopedSubclassBypass::ScopedSubclassBypass(HWND control) : control_(control) {
  if (!IsSubclassedForUTF8(control)) return;
  subclass_ = GetWindowLongPtrA(control, GWLP_WNDPROC);
  // Setting the procedure with the W function makes the window a Unicode one; the destructor's A
  // function makes it ANSI again. For other windows `subclass_` stays 0 and the destructor does
  // nothing.
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WideProcedure(control)));
}

ScopedSubclassBypass::~ScopedSubclassBypass() {
  if (subclass_) SetWindowLongPtrA(control_, GWLP_WNDPROC, subclass_);
}
