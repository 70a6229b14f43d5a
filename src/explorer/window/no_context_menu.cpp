/*
 * Replaces the window procedure of a text field so that requests for a context menu skip the
 * field's own handling. The previous procedure is kept as a property of the window, which also
 * marks the field as hooked. Other messages are forwarded to it, and the hook removes itself when
 * the field is destroyed.
 */
#include "explorer/window/no_context_menu.h"

#include <string_view>

namespace {

constexpr char kPreviousProcProperty[] = "TOLVEDisableCtxOldProc";

WNDPROC PreviousProc(HWND field) {
  return reinterpret_cast<WNDPROC>(GetPropA(field, kPreviousProcProperty));
}

// The procedure keeps the character set of the window, so that no typed text is converted.
WNDPROC ReplaceProc(HWND field, WNDPROC procedure) {
  const auto replace = IsWindowUnicode(field) ? SetWindowLongPtrW : SetWindowLongPtrA;
  return reinterpret_cast<WNDPROC>(
      replace(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// Callers pass the procedure in because the property that held it is gone after the first line.
void Unhook(HWND field, WNDPROC previous) {
  RemovePropA(field, kPreviousProcProperty);
  ReplaceProc(field, previous);
}

LRESULT CALLBACK Explorer_NoContextMenuProc(HWND field, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  const bool wide = IsWindowUnicode(field);
  // Null when the property is not set; there is then nothing to forward to, and the default
  // procedure answers.
  const WNDPROC previous = PreviousProc(field);
  // The default procedure hands a request for a context menu on to the parent.
  if (!previous || message == WM_CONTEXTMENU) {
    return (wide ? DefWindowProcW : DefWindowProcA)(field, message, wParam, lParam);
  }
  // The local copy of the pointer still delivers this message after the property is removed. Later
  // messages go straight to the previous procedure.
  if (message == WM_DESTROY) Unhook(field, previous);
  return (wide ? CallWindowProcW : CallWindowProcA)(previous, field, message, wParam, lParam);
}

// A combo box handles typing in a child edit control, so that child is the one to hook. A combo
// box without one is used itself.
HWND TextFieldOf(HWND control) {
  char className[32] = {};
  GetClassNameA(control, className, sizeof className);
  if (std::string_view(className) != "ComboBox") return control;
  const HWND field = FindWindowExA(control, nullptr, "Edit", nullptr);
  return field ? field : control;
}

}  // namespace

void Explorer_DisableContextMenu(HWND control, bool disable) {
  if (!control) return;
  const HWND field = TextFieldOf(control);
  const WNDPROC previous = PreviousProc(field);
  // Hooking twice would store the new procedure as its own predecessor, and forwarding would then
  // never end. Repeated calls with the same value therefore change nothing.
  if (disable && !previous) {
    SetPropA(field, kPreviousProcProperty,
             reinterpret_cast<HANDLE>(ReplaceProc(field, Explorer_NoContextMenuProc)));
  } else if (!disable && previous) {
    Unhook(field, previous);
  }
}
