// What the UTF-8 subclasses of the controls share. Each keeps the procedure it replaced in a
// window property, which also marks the control as subclassed.
#pragma once

#include <windows.h>

bool IsSubclassedForUTF8(HWND control);

// False for a null or already subclassed control. With `keepWideProcedure`, PassOnWide can reach
// the control without its text passing through the ANSI code page.
bool SubclassForUTF8(HWND control, WNDPROC procedure, bool keepWideProcedure = false);

// Hands a message to the replaced procedure, and takes the subclass off at WM_NCDESTROY.
LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// For a message whose text is wide.
LRESULT PassOnWide(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// An ANSI subclass makes Windows squeeze even wide messages through the ANSI code page. This
// takes it off for a moment; any other window is left alone.
class ScopedSubclassBypass {
 public:
  explicit ScopedSubclassBypass(HWND control);
  ScopedSubclassBypass(const ScopedSubclassBypass&) = delete;
  ScopedSubclassBypass& operator=(const ScopedSubclassBypass&) = delete;
  ~ScopedSubclassBypass();

 private:
  HWND control_;
  LONG_PTR subclass_ = 0;
};
