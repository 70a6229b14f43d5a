/*
 * Wraps a COM file dialog, turning UTF-8 texts into UTF-16 on the way in and paths back into UTF-8
 * on the way out. The setters act on `dialog_` and the added controls on `customisation_`; either
 * may be null, so each use is guarded. Setting up comes first, then Run, which blocks until the
 * dialog closes, and then the result functions, which ask the same dialog object. Extra controls
 * take a detour: AddExtraControls only puts in a placeholder text, and Run passes it with `extra_`
 * to the event sink.
 */
#include "foundation/common_item_dialog.h"

#include <vector>

#include "foundation/extra_dialog.h"
#include "foundation/system_function.h"
#include "foundation/text_list.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"

namespace {

constexpr DWORD kPlaceholderId = 1;
constexpr DWORD kSpacerId = 2;

using CreateItemFunction = HRESULT WINAPI(PCWSTR, IBindCtx*, REFIID, void**);
// Looked up by name when first needed; while it is null, each call of ItemFromPath tries again.
CreateItemFunction* gCreateItemFromParsingName = nullptr;

std::wstring Wide(const char* text) {
  return text ? Widen(text) : std::wstring();
}

// Null when the system function is missing or cannot make an item of the path, so callers have to
// test the result.
ComPtr<IShellItem> ItemFromPath(const char* path) {
  if (!gCreateItemFromParsingName) {
    gCreateItemFromParsingName = FindSystemFunction<CreateItemFunction>(
        YVK_LoadLibraryUTF8("shell32.dll"), "SHCreateItemFromParsingName");
  }
  ComPtr<IShellItem> item;
  if (gCreateItemFromParsingName) {
    gCreateItemFromParsingName(Wide(path).c_str(), nullptr, __uuidof(IShellItem), item.PutVoid());
  }
  return item;
}

std::optional<std::string> PathOf(const ComPtr<IShellItem>& item) {
  wchar_t* path = nullptr;
  if (!item || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  // Takes ownership before the test for an empty path, so that the shell's string is freed on
  // every way out from here.
  const UniqueCoTaskMemory<wchar_t> owned(path);
  if (!path || !*path) return std::nullopt;
  return Narrow(path);
}

}  // namespace

// Members are initialised in the order of their declaration, so `dialog_` has to stay declared
// before `customisation_`, which is queried from it.
CommonItemDialog::CommonItemDialog(const char* title, Kind kind)
    : dialog_(ComPtr<IFileDialog>::Create(kind == Kind::Save ? CLSID_FileSaveDialog
                                                             : CLSID_FileOpenDialog)),
      customisation_(ComPtr<IFileDialogCustomize>::Query(dialog_.Get())) {
  if (!dialog_) return;
  if (kind == Kind::Folder) AddOptions(FOS_PICKFOLDERS);
  if (title) dialog_->SetTitle(Wide(title).c_str());
}

void CommonItemDialog::AddOptions(FILEOPENDIALOGOPTIONS options) {
  FILEOPENDIALOGOPTIONS present = 0;
  // SetOptions replaces the whole set, so the present options are read first and kept. If they
  // cannot be read, nothing is changed.
  if (dialog_ && SUCCEEDED(dialog_->GetOptions(&present))) dialog_->SetOptions(present | options);
}

void CommonItemDialog::SetFolderPath(const char* path, bool asDefault) {
  const ComPtr<IShellItem> folder = ItemFromPath(path);
  if (!dialog_ || !folder) return;
  if (asDefault) {
    dialog_->SetDefaultFolder(folder.Get());
  } else {
    // Unlike a default folder, this one is shown even when the system remembers another.
    dialog_->SetFolder(folder.Get());
  }
}

// The list alternates between a label and its pattern. The entries of `types` are bare pointers
// into `wideList`, which therefore has to live until SetFileTypes has returned.
void CommonItemDialog::SetFileTypes(const char* filterList) {
  const UniqueWideText wideList = YVK_AllocWideFromUTF8(filterList, true);
  const auto texts = SplitTextList<wchar_t>(wideList.get());
  std::vector<COMDLG_FILTERSPEC> types;
  // A label without a pattern at the end is dropped: of three texts only 0 and 1 make a type,
  // since 2 + 1 < 3 fails.
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
    types.push_back({texts[i].data(), texts[i + 1].data()});
  }
  if (dialog_) dialog_->SetFileTypes(static_cast<UINT>(types.size()), types.data());
}

void CommonItemDialog::SetFileTypeIndex(int index) {
  if (dialog_) dialog_->SetFileTypeIndex(index);
}

void CommonItemDialog::SetFileName(const char* name) {
  if (dialog_) dialog_->SetFileName(Wide(name).c_str());
}

void CommonItemDialog::SetDefaultExtension(const char* extension) {
  if (dialog_) dialog_->SetDefaultExtension(Wide(extension).c_str());
}

// Has to be called before Run, which reads `extra_` and `placeholder_`. Without a placeholder the
// dialog stays as it was.
void CommonItemDialog::AddExtraControls(const ExtraDialog& extra) {
  const auto placeholder = PlaceholderFor(extra);
  if (!placeholder) return;
  AddText(kPlaceholderId, placeholder->c_str());
  // With a single control the dialog would squeeze it in beside its buttons.
  AddText(kSpacerId, "");
  placeholder_ = *placeholder;
  extra_ = extra;
}

void CommonItemDialog::AddText(DWORD controlId, const char* text) {
  if (customisation_) customisation_->AddText(controlId, Wide(text).c_str());
}

void CommonItemDialog::StartVisualGroup(DWORD controlId, const char* label) {
  if (customisation_) customisation_->StartVisualGroup(controlId, Wide(label).c_str());
}

void CommonItemDialog::EndVisualGroup() {
  if (customisation_) customisation_->EndVisualGroup();
}

void CommonItemDialog::AddCheckButton(const char* label, DWORD controlId, bool checked) {
  if (customisation_) customisation_->AddCheckButton(controlId, Wide(label).c_str(), checked);
}

// An unchecked button and one whose state cannot be read both give false.
bool CommonItemDialog::GetCheckButtonState(DWORD controlId) {
  BOOL checked = FALSE;
  return customisation_ && SUCCEEDED(customisation_->GetCheckButtonState(controlId, &checked)) &&
         checked;
}

bool CommonItemDialog::Run(HWND owner) {
  if (!dialog_) return false;
  myEvent sink(extra_, placeholder_);
  DWORD cookie = 0;
  // The sink lives on the stack, so the dialog must let go of it before this function returns. If
  // Advise fails, the dialog is still shown, only without the sink.
  const bool advised = SUCCEEDED(dialog_->Advise(&sink, &cookie));
  // Show also returns a failure code when the user cancels, so false covers both cancelling and
  // errors.
  const bool confirmed = SUCCEEDED(dialog_->Show(owner));
  if (advised) dialog_->Unadvise(cookie);
  return confirmed;
}

std::optional<std::string> CommonItemDialog::GetResultPath() {
  ComPtr<IShellItem> item;
  if (dialog_) dialog_->GetResult(item.Put());
  return PathOf(item);
}

int CommonItemDialog::GetResultCount() {
  const ComPtr<IShellItemArray> results = GetResults();
  DWORD count = 0;
  return results && SUCCEEDED(results->GetCount(&count)) ? static_cast<int>(count) : 0;
}

// `index` counts from 0, unlike the index of a file type.
std::optional<std::string> CommonItemDialog::GetResultPathAt(int index) {
  ComPtr<IShellItem> item;
  if (const ComPtr<IShellItemArray> results = GetResults()) results->GetItemAt(index, item.Put());
  return PathOf(item);
}

// A save dialog has no IFileOpenDialog, so it gives null here: GetResultCount is then 0, and its
// path comes from GetResultPath alone.
ComPtr<IShellItemArray> CommonItemDialog::GetResults() {
  ComPtr<IShellItemArray> results;
  if (const auto open = ComPtr<IFileOpenDialog>::Query(dialog_.Get())) {
    open->GetResults(results.Put());
  }
  return results;
}
