// The Windows types that the contract mentions, declared exactly as <windows.h> declares them. So
// the contract compiles on any system, and can be included before or after the real header.
#pragma once

#include <cstdint>
#include <type_traits>

using HDC = struct HDC__*;
using HFONT = struct HFONT__*;
using HINSTANCE = struct HINSTANCE__*;
using HMENU = struct HMENU__*;
using HWND = struct HWND__*;
using HCURSOR = struct HICON__*;
using HGLOBAL = void*;

using MENUITEMINFOA = struct tagMENUITEMINFOA;
using MSG = struct tagMSG;
using POINT = struct tagPOINT;
using RECT = struct tagRECT;
using SCROLLINFO = struct tagSCROLLINFO;

using WPARAM = uintptr_t;
using LPARAM = std::conditional_t<sizeof(long) == sizeof(void*), long, long long>;

#ifdef _WIN32
using DLGPROC = intptr_t(__stdcall*)(HWND, unsigned, WPARAM, LPARAM);
#else
using DLGPROC = intptr_t (*)(HWND, unsigned, WPARAM, LPARAM);
#endif
