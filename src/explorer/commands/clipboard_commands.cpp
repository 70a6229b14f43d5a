#include "explorer/commands/clipboard_commands.h"

#include <windows.h>

#include <shlobj.h>

#include "explorer/view/explorer_view.h"
#include "foundation/module_window.h"
#include "foundation/windows_handle.h"
#include "host_api/messages.h"
#include "preview/insert/drop_block.h"

namespace {

bool Explorer_OpenClipboard(HWND window) {
  if (OpenClipboard(window)) return true;
  // Whoever has it open may be waiting for a window of this thread to give up the old contents.
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_DESTROYCLIPBOARD, WM_DESTROYCLIPBOARD, PM_REMOVE)) {
    DispatchMessageA(&message);
  }
  return OpenClipboard(window);
}

class OpenedClipboard {
 public:
  OpenedClipboard() : open_(Explorer_OpenClipboard(gMainWindow)) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }

  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

bool IsDropBlock(const LockedGlobal& block) {
  if (block.Size() < sizeof(DROPFILES)) return false;
  const DWORD namesOffset = block.Get<DROPFILES>()->pFiles;
  return namesOffset >= sizeof(DROPFILES) && namesOffset < block.Size();
}

// Any program may have made the clipboard's block, so the copy is terminated whatever it holds.
UniqueGlobal CopyClipboardFiles() {
  const OpenedClipboard clipboard;
  const HGLOBAL original = clipboard ? GetClipboardData(CF_HDROP) : nullptr;
  if (!IsDropBlock(LockedGlobal(original))) return nullptr;

  // One byte may complete a half character; then a name and the list are ended.
  constexpr size_t kTerminators = 1 + 2 * sizeof(wchar_t);
  return CopyGlobal(original, GHND, kTerminators);
}

}  // namespace

void Explorer_CopySelectedFiles() {
  const Selection selection = gExplorerView.GetSelection();
  if (selection.paths.empty()) return;
  UniqueGlobal block = DropBlock_Build(selection.paths, DropNames::Wide);
  const OpenedClipboard clipboard;
  if (!block || !clipboard) return;

  EmptyClipboard();
  // The clipboard owns the block once it took it.
  if (SetClipboardData(CF_HDROP, block.get())) static_cast<void>(block.release());
}

void Explorer_PasteFiles() {
  if (const UniqueGlobal files = CopyClipboardFiles()) {
    SendMessageA(gMainWindow, kMsgPasteFiles, reinterpret_cast<WPARAM>(files.get()), 0);
  }
}

bool Explorer_ClipboardHasFiles() {
  const OpenedClipboard clipboard;
  return clipboard && IsClipboardFormatAvailable(CF_HDROP);
}
