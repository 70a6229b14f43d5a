// Makes the ANSI text messages of common controls carry UTF-8.
//
// Subclass a control once after creating it, then send it the A form of its messages
// (LVM_SETITEMA, TVM_GETITEMA, CB_ADDSTRING through SendMessageA) with UTF-8 text. The subclass
// removes itself when the control is destroyed. A null or subclassed window is left alone.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

void YVK_SubclassListViewUTF8(HWND listView);
void YVK_SubclassTreeViewUTF8(HWND treeView);
void YVK_SubclassTabUTF8(HWND tabControl);
// A combo box together with its edit field. CB_GETLBTEXTLEN then answers a size that is sure to
// hold the item, not its length.
void YVK_SubclassComboUTF8(HWND comboBox);
// A list box, or only the list of a combo box.
void YVK_SubclassComboListUTF8(HWND control);

// Added to LB_GETTEXT and LB_GETTEXTLEN, it asks a subclassed list box for UTF-8.
inline constexpr UINT kListBoxUTF8 = 0x8000;

bool IsUTF8ComboBox(HWND window);
// Null for a drop-down list.
HWND ComboEditField(HWND comboBox);
// The text of an item of a subclassed combo box; nothing when there is no such item.
std::optional<std::string> ComboItemText(HWND comboBox, int index);
std::optional<std::string> ComboSelectionText(HWND comboBox);

// For the owner of an owner-data list view, at the end of LVN_GETDISPINFOW: replaces the UTF-8
// text that the item points to by wide text, which lasts until the list's next notification.
// Does nothing for the ANSI notification.
void YVK_ListViewDispInfoToWide(NMLVDISPINFOA* notification);
