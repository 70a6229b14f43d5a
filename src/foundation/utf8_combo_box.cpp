// The UTF-8 subclasses of combo boxes, their edit fields, and list boxes.
#include "foundation/control_subclass.h"
#include "foundation/utf8.h"
#include "foundation/utf8_controls.h"
#include "foundation/wide_text.h"

namespace {

// The class of the combo boxes; 0 until one has been subclassed.
ATOM gComboClassAtom = 0;

// Bytes that are sure to hold an item of `wideLength` units and its terminator.
LRESULT RoomForItem(LRESULT wideLength) {
  return wideLength < 0 ? wideLength : 4 * wideLength + 32;
}

LRESULT SendItemText(HWND control, UINT message, WPARAM wParam, LPARAM text) {
  const WideText wide = WideText::IfNotAscii(reinterpret_cast<const char*>(text));
  if (!wide) return PassOn(control, message, wParam, text);
  return PassOnWide(control, message, wParam, reinterpret_cast<LPARAM>(wide.Get()));
}

LRESULT GetItemText(HWND control, UINT message, UINT lengthMessage, WPARAM index, LPARAM buffer) {
  const LRESULT length = buffer ? PassOnWide(control, lengthMessage, index, 0) : CB_ERR;
  WideText wide = length < 0 ? WideText::None() : WideText::Buffer(length + 1);
  if (!wide) return PassOn(control, message, index, buffer);

  const LRESULT result =
      PassOnWide(control, message & ~kListBoxUTF8, index, reinterpret_cast<LPARAM>(wide.Get()));
  if (result < 0) return result;
  return NarrowAndCut(reinterpret_cast<char*>(buffer), wide.View(),
                      static_cast<int>(RoomForItem(length)));
}

LRESULT CALLBACK YVK_UTF8ComboProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsSubclassedForUTF8(control)) return 0;
  switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
      return SendItemText(control, message, wParam, lParam);
    case CB_GETLBTEXTLEN:
    case LB_GETTEXTLEN | kListBoxUTF8:
      return RoomForItem(PassOnWide(control, message & ~kListBoxUTF8, wParam, lParam));
    case CB_GETLBTEXT:
      return GetItemText(control, message, CB_GETLBTEXTLEN, wParam, lParam);
    case LB_GETTEXT | kListBoxUTF8:
      return GetItemText(control, message, LB_GETTEXTLEN, wParam, lParam);
  }
  return PassOn(control, message, wParam, lParam);
}

// When an item is selected, the combo box's text reaches the edit field through the ANSI code
// page, with '?' for what that lacks. This gives back the item's true text.
WideText RestoreSelectedItem(HWND comboBox, const char* ansiText) {
  if (!ansiText || !*ansiText) return WideText::None();
  const auto item = ComboSelectionText(comboBox);
  const bool matches = item && YVK_HasUTF8(*item) == kMultiByteUTF8 &&
                       YVK_UTF8MatchesAnsiText(item->c_str(), ansiText) == 0;
  return matches ? WideText::Strict(item->c_str()) : WideText::None();
}

LRESULT CALLBACK YVK_UTF8ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    const auto* const text = reinterpret_cast<const char*>(lParam);
    if (const WideText item = RestoreSelectedItem(GetParent(edit), text)) {
      return PassOnWide(edit, message, wParam, reinterpret_cast<LPARAM>(item.Get()));
    }
  }
  return PassOn(edit, message, wParam, lParam);
}

}  // namespace

void YVK_SubclassComboUTF8(HWND comboBox) {
  if (!comboBox) return;
  YVK_SubclassComboListUTF8(comboBox);
  if (!gComboClassAtom) gComboClassAtom = GetClassWord(comboBox, GCW_ATOM);
  SubclassForUTF8(ComboEditField(comboBox), YVK_UTF8ComboEditProc, true);
}

void YVK_SubclassComboListUTF8(HWND control) {
  SubclassForUTF8(control, YVK_UTF8ComboProc, true);
}

bool IsUTF8ComboBox(HWND window) {
  return IsSubclassedForUTF8(window) && GetClassWord(window, GCW_ATOM) == gComboClassAtom;
}

HWND ComboEditField(HWND comboBox) {
  return comboBox ? FindWindowExA(comboBox, nullptr, "Edit", nullptr) : nullptr;
}

std::optional<std::string> ComboItemText(HWND comboBox, int index) {
  const LRESULT room = index < 0 ? CB_ERR : SendMessageA(comboBox, CB_GETLBTEXTLEN, index, 0);
  if (room < 0) return std::nullopt;
  std::string text(room, '\0');
  const LRESULT length =
      SendMessageA(comboBox, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  if (length < 0) return std::nullopt;
  text.resize(length);
  return text;
}

std::optional<std::string> ComboSelectionText(HWND comboBox) {
  return ComboItemText(comboBox, static_cast<int>(SendMessageA(comboBox, CB_GETCURSEL, 0, 0)));
}
