#include "foundation/extra_dialog.h"

#include <utility>

#include "foundation/ascii.h"
#include "foundation/byte_reader.h"
#include "foundation/windows_handle.h"

namespace {

// Posted to the file dialog with the sink in lParam, so that it has laid out its controls first.
constexpr UINT kBuildHostedDialog = WM_USER + 666;
constexpr char kContainerClass[] = "FloatNotifySink";
constexpr int kContainerWidth = 1000;
constexpr int kDialogUnitsPerLine = 8;
constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;

// A chooser is modal, so there is one of each at a time.
WNDPROC gFileDialogOldProc = nullptr;
WNDPROC gContainerOldProc = nullptr;
bool gContainerSizing = false;

// Wide, for an ANSI procedure would garble the texts that pass through it.
WNDPROC Subclass(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// In dialog units, from a DLGTEMPLATE or a DLGTEMPLATEEX.
int TemplateHeight(ByteSpan bytes) {
  constexpr std::uint16_t kExtendedSignature = 0xFFFF;
  constexpr int kHeightOffset = offsetof(DLGTEMPLATE, cy);
  constexpr int kExtendedHeightOffset = 24;
  ByteReader in(bytes);
  const bool extended = in.Skip(sizeof(WORD)) && in.ReadU16LE() == kExtendedSignature;
  if (!in.Seek(extended ? kExtendedHeightOffset : kHeightOffset)) return 0;
  return static_cast<std::int16_t>(in.ReadU16LE().value_or(0));
}

void WidenContainer(HWND container) {
  RECT rect = {};
  GetWindowRect(container, &rect);
  SetWindowPos(container, nullptr, 0, 0, kContainerWidth, rect.bottom - rect.top,
               kKeepOrder | SWP_NOMOVE);
}

// Hides the placeholder and widens its container to the room that a dialog needs.
void MakeRoomIn(HWND container) {
  ShowWindow(GetWindow(container, GW_CHILD), SW_HIDE);
  WidenContainer(container);
}

// The caller's dialog, made inside the container and filling it.
HWND ShowDialogIn(HWND container, const ExtraDialog& extra) {
  const HWND dialog =
      CreateDialogParamA(extra.module, extra.templateName, container, extra.procedure, 0);
  SetWindowLongA(container, GWL_STYLE, GetWindowLongA(container, GWL_STYLE) | WS_TABSTOP);
  ShowWindow(dialog, SW_SHOW);
  RECT client = {};
  GetClientRect(container, &client);
  SetWindowPos(dialog, nullptr, 0, 0, client.right, client.bottom, kKeepOrder);
  return dialog;
}

// The file dialog keeps shrinking the container to the width of the placeholder.
LRESULT CALLBACK ExtraControlsContainerProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message != WM_SIZE)
    return CallWindowProcW(gContainerOldProc, window, message, wParam, lParam);
  if (!std::exchange(gContainerSizing, true)) {
    WidenContainer(window);
    gContainerSizing = false;
  }
  return 0;
}

}  // namespace

std::optional<std::string> PlaceholderFor(const ExtraDialog& extra) {
  if (!extra.templateName) return std::nullopt;
  const HRSRC resource = FindResourceA(extra.module, extra.templateName, RT_DIALOG);
  const void* const bytes = resource ? LockResource(LoadResource(extra.module, resource)) : nullptr;
  if (!bytes) return std::nullopt;

  const int height = TemplateHeight(
      {static_cast<const std::uint8_t*>(bytes), SizeofResource(extra.module, resource)});
  std::string placeholder = ".";
  for (int line = 1; line < height / kDialogUnitsPerLine; ++line) placeholder += "\n.";
  return placeholder;
}

myEvent::myEvent(const ExtraDialog& extra, std::string placeholder)
    : extra_(extra), placeholder_(std::move(placeholder)) {}

myEvent::~myEvent() {
  // It may have gone with the file dialog's window already.
  if (hostedDialog_ && IsChild(container_, hostedDialog_)) DestroyWindow(hostedDialog_);
}

IFACEMETHODIMP myEvent::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  const bool known = id == __uuidof(IUnknown) || id == __uuidof(IFileDialogEvents);
  *object = known ? static_cast<IFileDialogEvents*>(this) : nullptr;
  return known ? S_OK : E_NOINTERFACE;
}

LRESULT CALLBACK myEvent::FileDialogHostProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == kBuildHostedDialog && lParam) {
    reinterpret_cast<myEvent*>(lParam)->BuildHostedDialog(window);
  }
  return CallWindowProcW(gFileDialogOldProc, window, message, wParam, lParam);
}

BOOL CALLBACK myEvent::FindExtraControlsContainer(HWND window, LPARAM sink) {
  myEvent& self = *reinterpret_cast<myEvent*>(sink);
  char className[2 * sizeof kContainerClass] = "";
  GetClassNameA(window, className, sizeof className);
  const bool found = EqualsNoCase(className, kContainerClass) &&
                     FindWindowExA(window, nullptr, nullptr, self.placeholder_.c_str());
  if (found) self.container_ = window;
  return !found;
}

// A dialog that has no window yet is tried again at its next event.
HRESULT myEvent::HookWindowOf(IFileDialog* dialog) {
  if (!extra_.templateName || subclassed_) return E_NOTIMPL;
  HWND window = nullptr;
  const auto oleWindow = ComPtr<IOleWindow>::Query(dialog);
  if (oleWindow && SUCCEEDED(oleWindow->GetWindow(&window)) && window) {
    gFileDialogOldProc = Subclass(window, FileDialogHostProc);
    PostMessageA(window, kBuildHostedDialog, 0, reinterpret_cast<LPARAM>(this));
    subclassed_ = true;
  }
  return E_NOTIMPL;
}

void myEvent::BuildHostedDialog(HWND dialogWindow) {
  if (container_) return;
  EnumChildWindows(dialogWindow, FindExtraControlsContainer, reinterpret_cast<LPARAM>(this));
  if (!container_) return;

  MakeRoomIn(container_);
  hostedDialog_ = ShowDialogIn(container_, extra_);
  gContainerOldProc = Subclass(container_, ExtraControlsContainerProc);
}
