#include "foundation/utf8_dialogs.h"

#include <algorithm>
#include <span>

#include "foundation/text_list.h"
#include "foundation/utf8.h"
#include "foundation/wide_text.h"

namespace {

constexpr int kPathCapacity = 4096;
// A result ends with an empty text behind its own terminator.
constexpr int kListEndSize = 2;

// A wide copy of a buffer that the dialog fills.
struct WideResult {
  WideResult(const char* initial, DWORD size)
      : text(YVK_AllocWideFromUTF8(initial, false, static_cast<int>(size), &capacity)) {}

  // Declared first: making the text sets it.
  int capacity = 0;
  UniqueWideText text;
};

// The folder, then the names for which there is room.
bool StoreNames(std::span<const std::wstring_view> names, char* buffer, int size) {
  int used = 0;
  for (const std::wstring_view name : names) {
    const auto length = NarrowIfFits(buffer + used, name, size - used - 2 * kListEndSize);
    if (!length) break;
    used += *length + 1;
  }
  buffer[used] = '\0';
  return used > 0;
}

bool StoreName(std::wstring_view name, char* buffer, int size) {
  const int length = NarrowIfFits(buffer, name, size - 1).value_or(0);
  std::fill_n(buffer + length, std::min(size, kListEndSize), '\0');
  return length > 0;
}

bool StoreChoice(const wchar_t* chosen, const OPENFILENAMEA& request) {
  const int size = static_cast<int>(request.nMaxFile);
  if (size < 1) return false;
  if (request.Flags & OFN_ALLOWMULTISELECT) {
    const auto names = SplitTextList(chosen);
    if (names.size() > 1) return StoreNames(names, request.lpstrFile, size);
  }
  return StoreName(chosen, request.lpstrFile, size);
}

WORD ByteOffset(const WideResult& file, WORD wideOffset) {
  const auto units = static_cast<std::size_t>(std::min<int>(wideOffset, file.capacity));
  return static_cast<WORD>(NarrowLength({file.text.get(), units}));
}

bool YVK_GetFileNameDialogUTF8(OPENFILENAMEA& request, decltype(GetOpenFileNameW)* showDialog) {
  const WideResult file(request.lpstrFile, request.nMaxFile);
  const WideResult fileTitle(request.lpstrFileTitle, request.nMaxFileTitle);
  const UniqueWideText filter = YVK_AllocWideFromUTF8(request.lpstrFilter, true);
  const UniqueWideText folder = YVK_AllocWideFromUTF8(request.lpstrInitialDir);
  const UniqueWideText title = YVK_AllocWideFromUTF8(request.lpstrTitle);
  const UniqueWideText extension = YVK_AllocWideFromUTF8(request.lpstrDefExt);
  const bool namesTemplate =
      (request.Flags & OFN_ENABLETEMPLATE) && !IS_INTRESOURCE(request.lpTemplateName);
  const UniqueWideText templateName =
      YVK_AllocWideFromUTF8(namesTemplate ? request.lpTemplateName : nullptr);

  OPENFILENAMEW wide = {};
  wide.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  wide.hwndOwner = request.hwndOwner;
  wide.hInstance = request.hInstance;
  wide.lpstrFilter = filter.get();
  wide.nFilterIndex = request.nFilterIndex;
  wide.lpstrFile = file.text.get();
  wide.nMaxFile = file.capacity;
  wide.lpstrFileTitle = fileTitle.text.get();
  wide.nMaxFileTitle = fileTitle.capacity;
  wide.lpstrInitialDir = folder.get();
  wide.lpstrTitle = title.get();
  wide.Flags = request.Flags;
  wide.lpstrDefExt = extension.get();
  wide.lCustData = request.lCustData;
  wide.lpfnHook = request.lpfnHook;
  wide.lpTemplateName =
      namesTemplate ? templateName.get() : reinterpret_cast<LPCWSTR>(request.lpTemplateName);

  const bool confirmed = showDialog(&wide);
  request.nFileOffset = ByteOffset(file, wide.nFileOffset);
  request.nFileExtension = ByteOffset(file, wide.nFileExtension);
  request.lCustData = wide.lCustData;
  request.nFilterIndex = wide.nFilterIndex;
  return confirmed && (!file.text || StoreChoice(file.text.get(), request));
}

}  // namespace

bool YVK_GetOpenFileNameUTF8(OPENFILENAMEA* request) {
  return request && YVK_GetFileNameDialogUTF8(*request, GetOpenFileNameW);
}

bool YVK_GetSaveFileNameUTF8(OPENFILENAMEA* request) {
  return request && YVK_GetFileNameDialogUTF8(*request, GetSaveFileNameW);
}

PIDLIST_ABSOLUTE YVK_SHBrowseForFolderUTF8(BROWSEINFOA* request) {
  const WideText title = request ? WideText::IfNotAscii(request->lpszTitle) : WideText::None();
  if (!title) return SHBrowseForFolderA(request);

  wchar_t displayName[MAX_PATH] = L"";
  BROWSEINFOW wide = {request->hwndOwner, request->pidlRoot, displayName,     title.Get(),
                      request->ulFlags,   request->lpfn,     request->lParam, request->iImage};
  const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&wide);
  if (chosen) NarrowAndCut(request->pszDisplayName, displayName, MAX_PATH);
  request->iImage = wide.iImage;
  return chosen;
}

bool YVK_SHGetPathFromIDListUTF8(PCIDLIST_ABSOLUTE list, char* buffer, int size) {
  wchar_t path[kPathCapacity] = L"";
  return buffer && SHGetPathFromIDListW(list, path) && NarrowIfFits(buffer, path, size);
}

LRESULT YVK_BrowseSetSelectionUTF8(HWND browser, const char* path) {
  const WideText wide =
      YVK_HasUTF8(path) == kMultiByteUTF8 ? WideText::Strict(path) : WideText::None();
  if (!wide) return SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path));
  return SendMessageA(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(wide.Get()));
}
