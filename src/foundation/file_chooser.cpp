#include "foundation/file_chooser.h"

#include "foundation/ascii.h"
#include "foundation/common_item_dialog.h"
#include "foundation/format.h"
#include "foundation/modal_owner_guard.h"
#include "foundation/path.h"
#include "foundation/text_list.h"
#include "foundation/utf8_dialogs.h"
#include "foundation/utf8_files.h"

namespace {

constexpr int kPathSize = 4095;
constexpr int kMultiSelectionSize = 262143;

// The process's current folder, which the dialogs change as the user browses.
class SavedCurrentFolder {
 public:
  explicit SavedCurrentFolder(bool restore) : restore_(restore) {}
  SavedCurrentFolder(const SavedCurrentFolder&) = delete;
  SavedCurrentFolder& operator=(const SavedCurrentFolder&) = delete;
  ~SavedCurrentFolder() {
    if (restore_ && !path_.empty()) YVK_SetCurrentDirectoryUTF8(path_.c_str());
  }

  const char* Get() const { return path_.c_str(); }
  const char* UnlessGiven(const char* folder) const { return folder && *folder ? folder : Get(); }

 private:
  std::string path_ = CurrentFolderPath();
  bool restore_;
};

using PatternTest = bool (*)(std::string_view pattern, std::string_view extension);

bool EndsInExtension(std::string_view pattern, std::string_view extension) {
  const std::string_view dotted = FileExtension(pattern);
  return EqualsNoCase(dotted.substr(dotted.empty() ? 0 : 1), extension);
}

void SetFilters(CommonItemDialog& dialog, const FileChoice& choice, PatternTest matches) {
  dialog.SetFileTypes(choice.filterList);
  if (!choice.defaultExtension) return;
  dialog.SetDefaultExtension(choice.defaultExtension);
  const auto texts = SplitTextList(choice.filterList);
  for (std::size_t pair = 0; 2 * pair + 1 < texts.size(); ++pair) {
    if (matches(texts[2 * pair + 1], choice.defaultExtension)) {
      dialog.SetFileTypeIndex(static_cast<int>(pair + 1));
      return;
    }
  }
}

void SetInitialFile(CommonItemDialog& dialog, const char* initialFile) {
  const std::string path = FixPathSeparators(initialFile);
  const char* const name = YVK_GetFilePart(path.c_str());
  if (name != path.c_str()) dialog.SetFolderPath(std::string(FolderPart(path)).c_str());
  dialog.SetFileName(name);
}

std::optional<std::string> RunItemDialog(CommonItemDialog& dialog, const FileChoice& choice,
                                         const SavedCurrentFolder& current) {
  dialog.SetFolderPath(choice.initialFolder ? choice.initialFolder : current.Get());
  if (choice.initialFile) SetInitialFile(dialog, choice.initialFile);
  dialog.AddExtraControls(choice.extra);
  return dialog.Run(choice.owner) ? dialog.GetResultPath() : std::nullopt;
}

DWORD ClassicFlags(const FileChoice& choice) {
  DWORD flags = OFN_EXPLORER | OFN_HIDEREADONLY;
  if (choice.extra.module && choice.extra.templateName && choice.extra.procedure) {
    flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
  }
  if (choice.keepCurrentFolder) flags |= OFN_NOCHANGEDIR;
  return flags;
}

std::vector<std::string> RunClassicDialog(bool (*show)(OPENFILENAMEA*), DWORD flags,
                                          const FileChoice& choice,
                                          const SavedCurrentFolder& current) {
  const int size = flags & OFN_ALLOWMULTISELECT ? kMultiSelectionSize : kPathSize;
  std::string buffer(size, '\0');
  YVK_CopyStringBounded(buffer.data(), FixPathSeparators(TextOrEmpty(choice.initialFile)), size);

  OPENFILENAMEA request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = choice.owner;
  request.hInstance = choice.extra.module;
  request.lpstrFilter = choice.filterList;
  request.lpstrFile = buffer.data();
  request.nMaxFile = size;
  request.lpstrInitialDir = current.UnlessGiven(choice.initialFolder);
  request.lpstrTitle = choice.title;
  request.Flags = flags | ClassicFlags(choice);
  request.lpstrDefExt = choice.defaultExtension;
  // The two kinds of procedure differ only in the signedness of their result.
  request.lpfnHook =
      reinterpret_cast<LPOFNHOOKPROC>(reinterpret_cast<void (*)()>(choice.extra.procedure));
  request.lpTemplateName = choice.extra.templateName;
  if (!show(&request)) return {};
  const auto texts = SplitTextList(buffer.c_str());
  return {texts.begin(), texts.end()};
}

int CALLBACK BrowseFolderCallback(HWND browser, UINT message, LPARAM, LPARAM initialFolder) {
  const char* const folder = reinterpret_cast<const char*>(initialFolder);
  if (message == BFFM_INITIALIZED && folder && *folder) YVK_BrowseSetSelectionUTF8(browser, folder);
  return 0;
}

std::optional<std::string> RunClassicBrowser(HWND owner, const char* title,
                                             const char* initialFolder) {
  char buffer[kPathSize + 1] = "";
  BROWSEINFOA request = {};
  request.hwndOwner = owner;
  request.pszDisplayName = buffer;
  request.lpszTitle = title;
  request.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  request.lpfn = BrowseFolderCallback;
  request.lParam = reinterpret_cast<LPARAM>(initialFolder);
  const UniqueCoTaskMemory<ITEMIDLIST> chosen(YVK_SHBrowseForFolderUTF8(&request));
  if (!chosen || !YVK_SHGetPathFromIDListUTF8(chosen.get(), buffer, sizeof buffer)) {
    return std::nullopt;
  }
  return buffer;
}

}  // namespace

std::vector<std::string> YVK_ChooseFileForOpen(const FileChoice& choice, bool multiSelect) {
  const ModalOwnerGuard guard(choice.owner);
  const SavedCurrentFolder current(choice.keepCurrentFolder);
  if (!multiSelect) {
    if (CommonItemDialog dialog(choice.title, CommonItemDialog::Kind::Open); dialog) {
      dialog.AddOptions(FOS_FILEMUSTEXIST);
      SetFilters(dialog, choice, ContainsNoCase);
      const auto path = RunItemDialog(dialog, choice, current);
      return path ? std::vector{*path} : std::vector<std::string>();
    }
  }
  FileChoice classic = choice;
  if (!classic.defaultExtension) classic.defaultExtension = "";
  const DWORD flags = OFN_FILEMUSTEXIST | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
  return RunClassicDialog(YVK_GetOpenFileNameUTF8, flags, classic, current);
}

std::optional<std::string> YVK_ChooseFileForSave(const FileChoice& givenChoice) {
  FileChoice choice = givenChoice;
  while (choice.defaultExtension && *choice.defaultExtension == '.') ++choice.defaultExtension;
  const ModalOwnerGuard guard(choice.owner);
  const SavedCurrentFolder current(choice.keepCurrentFolder);
  if (CommonItemDialog dialog(choice.title, CommonItemDialog::Kind::Save); dialog) {
    dialog.AddOptions(FOS_DONTADDTORECENT);
    SetFilters(dialog, choice, EndsInExtension);
    return RunItemDialog(dialog, choice, current);
  }
  const auto chosen =
      RunClassicDialog(YVK_GetSaveFileNameUTF8, OFN_OVERWRITEPROMPT, choice, current);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

std::optional<std::string> YVK_ChooseFolder(HWND owner, const char* title,
                                            const char* initialFolder, bool keepCurrentFolder) {
  const SavedCurrentFolder current(keepCurrentFolder);
  CommonItemDialog dialog(title, CommonItemDialog::Kind::Folder);
  if (!dialog) return RunClassicBrowser(owner, title, initialFolder);
  const ModalOwnerGuard guard(owner);
  dialog.SetFolderPath(FixPathSeparators(current.UnlessGiven(initialFolder)).c_str());
  return dialog.Run(owner) ? dialog.GetResultPath() : std::nullopt;
}
