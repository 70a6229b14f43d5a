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
  if (NarrowIfFits(buffer, name, size).value_or(0) > 0) return true;
  std::fill_n(buffer, std::min(size, kListEndSize), '\0');  // An empty list.
  return false;
}

bool StoreChosen(const wchar_t* chosen, const OPENFILENAMEA& request) {
  const int size = static_cast<int>(request.nMaxFile);
  if (size < 1) return false;
  if (request.Flags & OFN_ALLOWMULTISELECT) {
    const auto names = SplitTextList(chosen);
    if (names.size() > 1) return StoreNames(names, request.lpstrFile, size);
  }
  return StoreName(chosen, request.lpstrFile, size);
}

bool NamesTemplate(const OPENFILENAMEA& request) {
  return (request.Flags & OFN_ENABLETEMPLATE) && !IS_INTRESOURCE(request.lpTemplateName);
}

// The wide form of a request, which points to the wide copies of the request's texts that it
// holds.
class WideFileRequest {
 public:
  explicit WideFileRequest(const OPENFILENAMEA& request)
      : file_(request.lpstrFile, request.nMaxFile),
        fileTitle_(request.lpstrFileTitle, request.nMaxFileTitle),
        filter_(YVK_AllocWideFromUTF8(request.lpstrFilter, true)),
        folder_(YVK_AllocWideFromUTF8(request.lpstrInitialDir)),
        title_(YVK_AllocWideFromUTF8(request.lpstrTitle)),
        extension_(YVK_AllocWideFromUTF8(request.lpstrDefExt)),
        templateName_(
            YVK_AllocWideFromUTF8(NamesTemplate(request) ? request.lpTemplateName : nullptr)),
        wide_(Describe(request)) {}

  OPENFILENAMEW* Get() { return &wide_; }

  // What the dialog reports beside the choice, with offsets in bytes of the UTF-8 name.
  void StoreReport(OPENFILENAMEA& request) const {
    request.nFileOffset = ByteOffset(wide_.nFileOffset);
    request.nFileExtension = ByteOffset(wide_.nFileExtension);
    request.lCustData = wide_.lCustData;
    request.nFilterIndex = wide_.nFilterIndex;
  }

  // False when the choice does not fit the request's buffer.
  bool StoreChoice(const OPENFILENAMEA& request) const {
    return !file_.text || StoreChosen(file_.text.get(), request);
  }

 private:
  OPENFILENAMEW Describe(const OPENFILENAMEA& request) const {
    OPENFILENAMEW wide = {};
    wide.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    wide.hwndOwner = request.hwndOwner;
    wide.hInstance = request.hInstance;
    wide.lpstrFilter = filter_.get();
    wide.nFilterIndex = request.nFilterIndex;
    wide.lpstrFile = file_.text.get();
    wide.nMaxFile = file_.capacity;
    wide.lpstrFileTitle = fileTitle_.text.get();
    wide.nMaxFileTitle = fileTitle_.capacity;
    wide.lpstrInitialDir = folder_.get();
    wide.lpstrTitle = title_.get();
    wide.Flags = request.Flags;
    wide.lpstrDefExt = extension_.get();
    wide.lCustData = request.lCustData;
    wide.lpfnHook = request.lpfnHook;
    wide.lpTemplateName = NamesTemplate(request)
                              ? templateName_.get()
                              : reinterpret_cast<LPCWSTR>(request.lpTemplateName);
    return wide;
  }

  WORD ByteOffset(WORD wideOffset) const {
    const auto units = static_cast<std::size_t>(std::min<int>(wideOffset, file_.capacity));
    return static_cast<WORD>(NarrowLength({file_.text.get(), units}));
  }

  WideResult file_;
  WideResult fileTitle_;
  UniqueWideText filter_;
  UniqueWideText folder_;
  UniqueWideText title_;
  UniqueWideText extension_;
  UniqueWideText templateName_;
  // Declared last: it points to the members above.
  OPENFILENAMEW wide_;
};

bool YVK_GetFileNameDialogUTF8(OPENFILENAMEA& request, decltype(GetOpenFileNameW)* showDialog) {
  WideFileRequest wide(request);
  const bool confirmed = showDialog(wide.Get());
  wide.StoreReport(request);
  return confirmed && wide.StoreChoice(request);
}

}  // namespace

bool YVK_GetOpenFileNameUTF8(OPENFILENAMEA* request) {
  return request && YVK_GetFileNameDialogUTF8(*request, GetOpenFileNameW);
}

bool YVK_GetSaveFileNameUTF8(OPENFILENAMEA* request) {
  return request && YVK_GetFileNameDialogUTF8(*request, GetSaveFileNameW);
}

PIDLIST_ABSOLUTE YVK_SHBrowseForFolderUTF8(BROWSEINFOA* request) {
  // Wide whatever the title, or the chosen folder's name would come in the ANSI code page.
  const WideText title = request ? WideText::Lenient(request->lpszTitle) : WideText::None();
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
