// One of the common item dialogs of Windows, for one choice. Texts are UTF-8.
//
// Test it before use: it is false where the system cannot make the dialog. An operation that
// needs an interface which the dialog lacks does nothing, or answers nothing.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <optional>
#include <string>

#include "foundation/file_chooser.h"
#include "foundation/windows_handle.h"

class CommonItemDialog {
 public:
  enum class Kind { Open, Save, Folder };

  CommonItemDialog(const char* title, Kind kind);

  explicit operator bool() const { return static_cast<bool>(dialog_); }

  void AddOptions(FILEOPENDIALOGOPTIONS options);
  // A default folder counts only while the system remembers none.
  void SetFolderPath(const char* path, bool asDefault = false);
  void SetFileTypes(const char* filterList);
  // The first type is 1.
  void SetFileTypeIndex(int index);
  void SetFileName(const char* name);
  void SetDefaultExtension(const char* extension);

  void AddExtraControls(const ExtraDialog& extra);
  void AddText(DWORD controlId, const char* text);
  void StartVisualGroup(DWORD controlId, const char* label);
  void EndVisualGroup();
  void AddCheckButton(const char* label, DWORD controlId, bool checked);
  bool GetCheckButtonState(DWORD controlId);

  // Modal; true when the user confirmed.
  bool Run(HWND owner);

  // Nothing for an item that has no path in the file system.
  std::optional<std::string> GetResultPath();
  int GetResultCount();
  std::optional<std::string> GetResultPathAt(int index);

 private:
  ComPtr<IShellItemArray> GetResults();

  ComPtr<IFileDialog> dialog_;
  ComPtr<IFileDialogCustomize> customisation_;
  ExtraDialog extra_;
  std::string placeholder_;
};
