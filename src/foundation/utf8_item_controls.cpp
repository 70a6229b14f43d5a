// The UTF-8 subclasses of list views, tree views and tab controls. The ANSI and wide forms of
// their records differ only in the type of the text pointer, so the caller's record is lent to the
// wide message with that pointer swapped.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/control_subclass.h"
#include "foundation/utf8_controls.h"
#include "foundation/wide_text.h"

namespace {

constexpr char kDisplayTextProperty[] = "YVKUTF8OldProcB";
constexpr int kSmallestItemBuffer = 4;

// Holds the text of the cell that an owner-data list is showing. It only grows.
struct YVK_WideTextBuffer {
  bool Reserve(std::size_t length) {
    constexpr std::size_t kSpareUnits = 256;
    constexpr std::size_t kMostUnits = INT_MAX / sizeof(wchar_t);
    if (text && length < static_cast<std::size_t>(capacity)) return true;
    const int units = static_cast<int>(std::min(2 * length + kSpareUnits, kMostUnits));
    text = YVK_AllocWideFromUTF8("", false, units, &capacity);
    return text != nullptr;
  }

  UniqueWideText text;
  int capacity = 0;
};

YVK_WideTextBuffer gListViewWideFallback;

struct Message {
  LRESULT PassOnAs(UINT otherId) const { return PassOn(control, otherId, wParam, lParam); }
  LRESULT PassOnUnchanged() const { return PassOnAs(id); }

  template <class Record>
  Record* RecordWithText(UINT textBit) const {
    return WithText(reinterpret_cast<Record*>(lParam), textBit);
  }

  // Null unless the record carries text. A bit of 0 is for messages that ignore the mask.
  template <class Record>
  static Record* WithText(Record* record, UINT textBit) {
    if (!record || (textBit && !(record->mask & textBit))) return nullptr;
    return record->pszText && record->pszText != LPSTR_TEXTCALLBACKA ? record : nullptr;
  }

  HWND control;
  UINT id;
  WPARAM wParam;
  LPARAM lParam;
};

template <class Record>
LRESULT SetText(const Message& message, UINT wideId, Record* record) {
  WideText wide = record ? WideText::IfNotAscii(record->pszText) : WideText::None();
  if (!wide) return message.PassOnUnchanged();
  char* const text = std::exchange(record->pszText, reinterpret_cast<char*>(wide.Get()));
  const LRESULT result = message.PassOnAs(wideId);
  record->pszText = text;
  return result;
}

// Nothing when there is no room for the wide text.
template <class Record>
std::optional<LRESULT> GetText(const Message& message, UINT wideId, Record& record) {
  WideText wide = WideText::Buffer(std::int64_t{record.cchTextMax} + 1);
  if (!wide) return std::nullopt;
  char* const buffer = std::exchange(record.pszText, reinterpret_cast<char*>(wide.Get()));
  const int size = std::exchange(record.cchTextMax, wide.Capacity());
  const LRESULT result = message.PassOnAs(wideId);
  NarrowAndCut(buffer, wide.View(), size);
  record.pszText = buffer;
  record.cchTextMax = size;
  return result;
}

template <class Item>
LRESULT GetItemText(const Message& message, UINT wideId, Item* item) {
  if (!item || item->cchTextMax < kSmallestItemBuffer) return message.PassOnUnchanged();
  const auto result = GetText(message, wideId, *item);
  // An owner that supplies the text on demand may answer only the ANSI request.
  return result && item->pszText[0] ? *result : message.PassOnUnchanged();
}

LRESULT GetColumnText(const Message& message, LVCOLUMNA* column) {
  if (!column || column->cchTextMax < 1) return message.PassOnUnchanged();
  const auto result = GetText(message, LVM_GETCOLUMNW, *column);
  return result ? *result : message.PassOnUnchanged();
}

LRESULT CALLBACK YVK_UTF8ListViewProc(HWND control, UINT id, WPARAM wParam, LPARAM lParam) {
  const Message message = {control, id, wParam, lParam};
  const auto item = [&](UINT textBit) { return message.RecordWithText<LVITEMA>(textBit); };
  const auto column = [&] { return message.RecordWithText<LVCOLUMNA>(LVCF_TEXT); };
  switch (id) {
    case LVM_GETITEMA:
      return GetItemText(message, LVM_GETITEMW, item(LVIF_TEXT));
    case LVM_GETITEMTEXTA:
      return GetItemText(message, LVM_GETITEMTEXTW, item(0));
    case LVM_SETITEMA:
      return SetText(message, LVM_SETITEMW, item(LVIF_TEXT));
    case LVM_INSERTITEMA:
      return SetText(message, LVM_INSERTITEMW, item(LVIF_TEXT));
    case LVM_SETITEMTEXTA:
      return SetText(message, LVM_SETITEMTEXTW, item(0));
    case LVM_GETCOLUMNA:
      return GetColumnText(message, column());
    case LVM_SETCOLUMNA:
      return SetText(message, LVM_SETCOLUMNW, column());
    case LVM_INSERTCOLUMNA:
      return SetText(message, LVM_INSERTCOLUMNW, column());
    case WM_NCDESTROY:
      delete static_cast<YVK_WideTextBuffer*>(RemovePropA(control, kDisplayTextProperty));
      break;
  }
  return message.PassOnUnchanged();
}

LRESULT CALLBACK YVK_UTF8TreeViewProc(HWND control, UINT id, WPARAM wParam, LPARAM lParam) {
  const Message message = {control, id, wParam, lParam};
  switch (id) {
    case TVM_INSERTITEMA: {
      auto* const insertion = reinterpret_cast<TVINSERTSTRUCTA*>(lParam);
      TVITEMA* const item = insertion ? &insertion->item : nullptr;
      return SetText(message, TVM_INSERTITEMW, Message::WithText(item, TVIF_TEXT));
    }
    case TVM_SETITEMA:
      return SetText(message, TVM_SETITEMW, message.RecordWithText<TVITEMA>(TVIF_TEXT));
    case TVM_GETITEMA:
      return GetItemText(message, TVM_GETITEMW, message.RecordWithText<TVITEMA>(TVIF_TEXT));
  }
  return message.PassOnUnchanged();
}

LRESULT CALLBACK YVK_UTF8TabProc(HWND control, UINT id, WPARAM wParam, LPARAM lParam) {
  const Message message = {control, id, wParam, lParam};
  if (id != TCM_INSERTITEMA) return message.PassOnUnchanged();
  return SetText(message, TCM_INSERTITEMW, message.RecordWithText<TCITEMA>(TCIF_TEXT));
}

wchar_t* ConvertForDisplay(const char* text, YVK_WideTextBuffer& buffer) {
  static wchar_t empty[] = L"";
  if (!buffer.Reserve(std::strlen(text))) return empty;
  wchar_t* const wide = buffer.text.get();
  const int bytes = buffer.capacity * static_cast<int>(sizeof(wchar_t));
  const bool converted =
      YVK_UTF8ToWideAlloc(text, wide, bytes, WhenTooLong::Cut) ||
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, wide, buffer.capacity);
  return converted ? wide : empty;
}

}  // namespace

void YVK_SubclassListViewUTF8(HWND listView) {
  if (!SubclassForUTF8(listView, YVK_UTF8ListViewProc)) return;
  SetPropA(listView, kDisplayTextProperty, new (std::nothrow) YVK_WideTextBuffer);
}

void YVK_SubclassTreeViewUTF8(HWND treeView) {
  SubclassForUTF8(treeView, YVK_UTF8TreeViewProc);
}

void YVK_SubclassTabUTF8(HWND tabControl) {
  SubclassForUTF8(tabControl, YVK_UTF8TabProc);
}

void YVK_ListViewDispInfoToWide(NMLVDISPINFOA* notification) {
  if (!notification || notification->hdr.code != LVN_GETDISPINFOW) return;
  LVITEMA* const item = Message::WithText(&notification->item, LVIF_TEXT);
  if (!item || item->cchTextMax < 1) return;
  auto* const own =
      static_cast<YVK_WideTextBuffer*>(GetPropA(notification->hdr.hwndFrom, kDisplayTextProperty));
  item->pszText =
      reinterpret_cast<char*>(ConvertForDisplay(item->pszText, own ? *own : gListViewWideFallback));
}
