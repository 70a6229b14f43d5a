// Real windows for the foundation's tests.
#pragma once

#include <windows.h>

#include "foundation/windows_handle.h"

// An ANSI window, like the module's own; hidden unless the style says otherwise.
inline UniqueWindow MakeTopLevelWindow(HWND owner = nullptr, DWORD style = 0) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = "TestWindow";
  RegisterClassA(&windowClass);
  return UniqueWindow(CreateWindowA(windowClass.lpszClassName, "", WS_POPUP | style, 0, 0, 400, 300,
                                    owner, nullptr, nullptr, nullptr));
}

// At (10, 20), 100 wide and 50 high.
inline HWND MakeControl(HWND parent, const char* className, DWORD style = 0, INT_PTR id = 0) {
  return CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | style, 10, 20, 100, 50, parent,
                       reinterpret_cast<HMENU>(id), nullptr, nullptr);
}

template <class T>
LRESULT Send(HWND window, UINT message, WPARAM wParam, T* pointer) {
  return SendMessageA(window, message, wParam, reinterpret_cast<LPARAM>(pointer));
}
