#include <bit>

#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"

namespace {

// An item of these types has no text; its text pointer means something else.
constexpr UINT kTextlessTypes = MFT_SEPARATOR | MFT_BITMAP;
constexpr UINT kTextMasks = MIIM_TYPE | MIIM_STRING;

MENUITEMINFOW WideInfo(const MENUITEMINFOA& info, WideText& text) {
  auto wide = std::bit_cast<MENUITEMINFOW>(info);
  wide.cbSize = sizeof wide;
  wide.dwTypeData = text.Get();
  return wide;
}

bool HasText(const MENUITEMINFOA& info) {
  const bool textless = (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) && (info.fType & kTextlessTypes);
  return (info.fMask & kTextMasks) && !textless;
}

template <class WideCall, class AnsiCall>
bool StoreItem(WideCall wideCall, AnsiCall ansiCall, HMENU menu, UINT item, bool byPosition,
               const MENUITEMINFOA* info) {
  if (!info) return false;
  WideText text = HasText(*info) ? WideText::IfNotAscii(info->dwTypeData) : WideText::None();
  if (!text) return ansiCall(menu, item, byPosition, info);
  const MENUITEMINFOW wide = WideInfo(*info, text);
  return wideCall(menu, item, byPosition, &wide);
}

bool ReadTextItem(HMENU menu, UINT item, bool byPosition, MENUITEMINFOA& info) {
  WideText text = WideText::Buffer(std::int64_t{info.cch} + 1);
  if (!text) return false;
  MENUITEMINFOW wide = WideInfo(info, text);
  wide.cch = text.Capacity();
  if (!GetMenuItemInfoW(menu, item, byPosition, &wide)) return false;

  auto answer = std::bit_cast<MENUITEMINFOA>(wide);
  if (!HasText(answer)) return false;
  answer.cbSize = info.cbSize;
  answer.dwTypeData = info.dwTypeData;
  answer.cch = NarrowAndCut(info.dwTypeData, text.View(), static_cast<int>(info.cch));
  info = answer;
  return true;
}

}  // namespace

bool YVK_InsertMenuUTF8(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
  const WideText wide = flags & kTextlessTypes ? WideText::None() : WideText::IfNotAscii(text);
  return wide ? InsertMenuW(menu, position, flags, id, wide.Get())
              : InsertMenuA(menu, position, flags, id, text);
}

bool YVK_InsertMenuItemUTF8(HMENU menu, UINT item, bool byPosition, const MENUITEMINFOA* info) {
  return StoreItem(InsertMenuItemW, InsertMenuItemA, menu, item, byPosition, info);
}

bool YVK_SetMenuItemInfoUTF8(HMENU menu, UINT item, bool byPosition, const MENUITEMINFOA* info) {
  return StoreItem(SetMenuItemInfoW, SetMenuItemInfoA, menu, item, byPosition, info);
}

bool YVK_GetMenuItemInfoUTF8(HMENU menu, UINT item, bool byPosition, MENUITEMINFOA* info) {
  if (!info) return false;
  const bool wantsText = (info->fMask & kTextMasks) && info->dwTypeData && info->cch > 0;
  return (wantsText && ReadTextItem(menu, item, byPosition, *info)) ||
         GetMenuItemInfoA(menu, item, byPosition, info);
}

std::string MenuItemText(HMENU menu, UINT item, bool byPosition) {
  const UINT addressing = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
  std::wstring text(GetMenuStringW(menu, item, nullptr, 0, addressing), L'\0');
  text.resize(
      GetMenuStringW(menu, item, text.data(), static_cast<int>(text.size() + 1), addressing));
  return Narrow(text);
}
