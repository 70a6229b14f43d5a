/*
 * Reads and sets window texts and shows message boxes through the wide calls, with the ANSI calls
 * for plain ASCII and for text that cannot be converted. Reading goes through ReadText, which
 * treats combo boxes apart from other windows. Setting splits in two: an ANSI top-level window of
 * this thread gets its title behind its own procedure, any other window goes through
 * SetControlText.
 */
#include "foundation/utf8_windows.h"

#include <optional>

#include "foundation/control_subclass.h"
#include "foundation/utf8.h"
#include "foundation/utf8_controls.h"
#include "foundation/wide_text.h"

namespace {

// Nothing when there is no room for the wide text.
std::optional<std::string> ReadOwnText(HWND window) {
  // Widened before the addition, so that the unit for the terminator cannot overflow an int.
  WideText wide = WideText::Buffer(std::int64_t{GetWindowTextLengthW(window)} + 1);
  if (!wide) return std::nullopt;
  GetWindowTextW(window, wide.Get(), wide.Capacity());
  return Narrow(wide.View());
}

std::optional<std::string> ReadText(HWND window) {
  if (!window) return "";
  if (!IsUTF8ComboBox(window)) return ReadOwnText(window);
  if (const HWND edit = ComboEditField(window)) {
    const ScopedSubclassBypass bypass(edit);
    return ReadOwnText(edit);
  }
  const auto selection = ComboSelectionText(window);
  return selection ? selection : ReadOwnText(window);
}

LRESULT CALLBACK YVK_UTF8SetTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && lParam) {
    // The bytes arrive here unconverted, because both SetWindowTextA and this procedure are ANSI.
    // DefWindowProcW then stores the title as UTF-16.
    if (const WideText wide = WideText::Lenient(reinterpret_cast<const char*>(lParam))) {
      return DefWindowProcW(window, message, wParam, reinterpret_cast<LPARAM>(wide.Get()));
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool IsOwnAnsiTopLevelWindow(HWND window) {
  // The thread must match: the window's messages are handled on its own thread, so none can be
  // dispatched from the queue while its procedure is swapped out. A null window has thread 0 and
  // fails here.
  return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
         !IsWindowUnicode(window) && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
}

// Even SetWindowTextW would reach an ANSI window's procedure in the ANSI code page.
bool SetTitleBehindProcedure(HWND window, const char* text) {
  const LONG_PTR own =
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(YVK_UTF8SetTextProc));
  const bool done = SetWindowTextA(window, text);
  // Without this the window would stay on the default handling and never see its messages again.
  SetWindowLongPtrA(window, GWLP_WNDPROC, own);
  return done;
}

bool SetControlText(HWND window, const char* text) {
  const WideText wide = WideText::IfNotAscii(text);
  // Reached for plain ASCII, for a null text and for text that does not convert.
  if (!wide) return SetWindowTextA(window, text);
  const HWND edit = IsUTF8ComboBox(window) ? ComboEditField(window) : nullptr;
  if (!edit) return SetWindowTextW(window, wide.Get());
  // Past both subclasses, or a path would show, and read back, with '?' in it.
  const ScopedSubclassBypass bypass(edit);
  return PassOnWide(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.Get())) > 0;
}

}  // namespace

int YVK_GetWindowTextUTF8(HWND window, char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  const auto text = ReadText(window);
  // The ANSI call serves only when there was no memory for the wide text; a missing window has
  // already given an empty text.
  return text ? CopyWholeCharacters(buffer, *text, size) : GetWindowTextA(window, buffer, size);
}

int YVK_GetDlgItemTextUTF8(HWND dialog, int itemId, char* buffer, int size) {
  return YVK_GetWindowTextUTF8(GetDlgItem(dialog, itemId), buffer, size);
}

std::string WindowText(HWND window) {
  return ReadText(window).value_or("");
}

std::string DlgItemText(HWND dialog, int itemId) {
  return WindowText(GetDlgItem(dialog, itemId));
}

bool YVK_SetWindowTextUTF8(HWND window, const char* text) {
  if (YVK_HasUTF8(text) != kPlainAscii && IsOwnAnsiTopLevelWindow(window)) {
    return SetTitleBehindProcedure(window, text);
  }
  return SetControlText(window, text);
}

bool YVK_SetDlgItemTextUTF8(HWND dialog, int itemId, const char* text) {
  const HWND control = GetDlgItem(dialog, itemId);
  return control && SetControlText(control, text);
}

int YVK_MessageBoxUTF8(HWND owner, const char* text, const char* caption, UINT type) {
  if (YVK_HasUTF8(text) != kPlainAscii || YVK_HasUTF8(caption) != kPlainAscii) {
    const WideText wideText = WideText::Lenient(text);
    const WideText wideCaption = WideText::Lenient(caption);
    // Both texts must convert, as one call takes both. A null caption counts as converted and is
    // passed on as null.
    if (wideText && wideCaption) return MessageBoxW(owner, wideText.Get(), wideCaption.Get(), type);
  }
  return MessageBoxA(owner, text, caption, type);
}
