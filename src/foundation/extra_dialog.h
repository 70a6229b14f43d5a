// Shows a dialog resource inside the common item dialog, which has no support for that.
//
// The chooser first adds a placeholder text as tall as the resource. Once the dialog's window
// exists, the event sink hides the placeholder and creates the resource in its container.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <optional>
#include <string>

#include "foundation/file_chooser.h"

// Lines of "." that take up the resource's height; nothing when there is no such resource.
std::optional<std::string> PlaceholderFor(const ExtraDialog& extra);

// The event sink of one run of a dialog; idle without a template. It counts no references: its
// owner keeps it until after Unadvise, and the hosted dialog ends with it.
class myEvent final : public IFileDialogEvents {
 public:
  myEvent(const ExtraDialog& extra, std::string placeholder);
  myEvent(const myEvent&) = delete;
  myEvent& operator=(const myEvent&) = delete;
  ~myEvent();

  IFACEMETHODIMP QueryInterface(REFIID id, void** object) override;
  IFACEMETHODIMP_(ULONG) AddRef() override { return 1; }
  IFACEMETHODIMP_(ULONG) Release() override { return 0; }

  IFACEMETHODIMP OnFileOk(IFileDialog*) override { return E_NOTIMPL; }
  IFACEMETHODIMP OnFolderChanging(IFileDialog*, IShellItem*) override { return E_NOTIMPL; }
  IFACEMETHODIMP OnFolderChange(IFileDialog* dialog) override { return HookWindowOf(dialog); }
  IFACEMETHODIMP OnSelectionChange(IFileDialog* dialog) override { return HookWindowOf(dialog); }
  IFACEMETHODIMP OnShareViolation(IFileDialog*, IShellItem*,
                                  FDE_SHAREVIOLATION_RESPONSE*) override {
    return E_NOTIMPL;
  }
  IFACEMETHODIMP OnTypeChange(IFileDialog*) override { return E_NOTIMPL; }
  IFACEMETHODIMP OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override {
    return E_NOTIMPL;
  }

 private:
  static LRESULT CALLBACK FileDialogHostProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
  static BOOL CALLBACK FindExtraControlsContainer(HWND window, LPARAM sink);

  HRESULT HookWindowOf(IFileDialog* dialog);
  void BuildHostedDialog(HWND dialogWindow);

  ExtraDialog extra_;
  std::string placeholder_;
  bool subclassed_ = false;
  HWND container_ = nullptr;
  HWND hostedDialog_ = nullptr;
};
