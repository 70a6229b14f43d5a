// Window texts, menus and message boxes with UTF-8 text.
//
// Each YVK_ function takes the parameters of the Windows call it is named for and returns its
// result. Text that does not look like UTF-8 is shown in the ANSI code page; text that does not
// fit a buffer is cut after its last whole character.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The length in bytes of the text now in the buffer, which is empty for a missing window.
int YVK_GetWindowTextUTF8(HWND window, char* buffer, int size);
int YVK_GetDlgItemTextUTF8(HWND dialog, int itemId, char* buffer, int size);
// The whole text.
std::string WindowText(HWND window);
std::string DlgItemText(HWND dialog, int itemId);

bool YVK_SetWindowTextUTF8(HWND window, const char* text);
bool YVK_SetDlgItemTextUTF8(HWND dialog, int itemId, const char* text);

// Labels and menus take a single ampersand for the mark of a shortcut key.
inline std::string EscapeAmpersands(std::string_view text) {
  std::string escaped;
  for (const char c : text) escaped.append(c == '&' ? 2 : 1, c);
  return escaped;
}

bool YVK_InsertMenuUTF8(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text);
// The text counts when the mask has MIIM_TYPE or MIIM_STRING.
bool YVK_InsertMenuItemUTF8(HMENU menu, UINT item, bool byPosition, const MENUITEMINFOA* info);
bool YVK_SetMenuItemInfoUTF8(HMENU menu, UINT item, bool byPosition, const MENUITEMINFOA* info);
bool YVK_GetMenuItemInfoUTF8(HMENU menu, UINT item, bool byPosition, MENUITEMINFOA* info);
// The whole text; empty for a separator or a missing item.
std::string MenuItemText(HMENU menu, UINT item, bool byPosition);

int YVK_MessageBoxUTF8(HWND owner, const char* text, const char* caption, UINT type);
