/*
 * Creates, shows, hides and destroys the module's main window, either floating or in the host's
 * docker. `gMainWindow` is the state that all of this turns on: null means that there is no
 * window, and `Mex_ToggleWindow` then creates one. Hiding a docked window destroys it, while a
 * floating one is kept and only hidden. Window classes are registered once, before the first
 * window is created.
 */
#include "shell/window_hosting.h"

#include <windows.h>

#include <chrono>
#include <utility>

#include "explorer/window/dialog_proc.h"
#include "explorer/window/toolbar.h"
#include "explorer/window/window_state.h"
#include "foundation/exception_barrier.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "host_api/host_functions.h"
#include "preview/peaks/peaks_view.h"

namespace {

using namespace std::chrono_literals;

constexpr char kMainWindowClass[] = "TERVOXVuvorUzedorurMainwnd";
constexpr char kSystemDialogClass[] = "#32770";
constexpr int kHostIconId = 104;

// The first window may be created while the host is still starting up.
constexpr auto kFirstNavigationDelay = 500ms;
constexpr auto kLaterNavigationDelay = 100ms;

bool gWindowClassesRegistered = false;
int gWindowCreateCount = 0;

// The sizes of a window class's two icons, in pixels.
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;

HICON LoadHostIcon(int size) {
  // A null module name gives the running program's own module, so the icon is the host's.
  // `LR_SHARED` leaves the icon to the system, so it must not be destroyed here.
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHostIconId),
                                       IMAGE_ICON, size, size, LR_SHARED));
}

void RegisterPeaksClass() {
  WNDCLASSA peaks = {};
  peaks.style = CS_DBLCLKS;
  peaks.lpfnWndProc = GuardedProc<Peaks_WndProc>;
  peaks.hInstance = gModule;
  peaks.lpszClassName = kPeaksWindowClass;
  RegisterClassA(&peaks);
}

// A dialog like any other, but with the host's icon.
void RegisterMainWindowClass() {
  WNDCLASSEXA dialog = {};
  dialog.cbSize = sizeof dialog;
  // Copying the system's dialog class brings along its window procedure and extra window bytes,
  // which a dialog cannot work without.
  GetClassInfoExA(nullptr, kSystemDialogClass, &dialog);
  // The system's class is global; the copy is to belong to this module alone.
  dialog.style &= ~CS_GLOBALCLASS;
  dialog.hInstance = gModule;
  dialog.hIcon = LoadHostIcon(kLargeIconSize);
  dialog.hIconSm = LoadHostIcon(kSmallIconSize);
  dialog.lpszClassName = kMainWindowClass;
  RegisterClassExA(&dialog);
}

void Show(bool activate) {
  if (gDockEnabled) {
    Mex_AddToDocker(true);
    if (activate) DockWindowActivate(gMainWindow);
  } else {
    // `SW_SHOWNA` shows the window without taking the focus from the window the user is working
    // in.
    ShowWindow(gMainWindow, activate ? SW_SHOW : SW_SHOWNA);
  }
}

void Hide() {
  if (gDockEnabled) {
    // This also clears `gMainWindow`, so the next toggle builds the window afresh.
    Mex_DestroyWindow();
  } else {
    ShowWindow(gMainWindow, SW_HIDE);
  }
}

}  // namespace

void Mex_CreateWindow() {
  // The flag is set on the first call whatever registration returns, so registration is not tried
  // again.
  if (!std::exchange(gWindowClassesRegistered, true)) {
    RegisterPeaksClass();
    RegisterMainWindowClass();
  }
  // The dialog procedure stores the window in `gMainWindow`.
  CreateModelessDialog<Explorer_DlgProc>(Dialog::Main, GetMainHwnd());
  SetVuvorUzedorurWnd(gMainWindow);
  if (!gMainWindow) return;

  // The count goes up only when a window was really created, so after a failed attempt the next
  // window still gets the longer delay.
  StartTimer(Timer::FirstNavigation,
             gWindowCreateCount++ == 0 ? kFirstNavigationDelay : kLaterNavigationDelay);
}

void Mex_DestroyWindow() {
  if (gMainWindow) DestroyWindow(gMainWindow);
  // Cleared so that a second call does nothing and the next toggle creates a new window.
  gMainWindow = nullptr;
}

void Mex_AddToDocker(bool bringToFront) {
  DockWindowAddEx(gMainWindow, YVK_LocalizeText(kModuleName), kWindowIdentifier, bringToFront);
}

bool Mex_IsWindowVisible() {
  return gMainWindow && IsWindowVisible(gMainWindow);
}

void Mex_ToggleWindow(bool activate) {
  // Decided before the window is created, so that creating it cannot turn the request to show into
  // one to hide. A docked window covered by another tab is not visible, so it is brought to the
  // front instead of being hidden.
  const bool show = !Mex_IsWindowVisible();
  if (!gMainWindow) Mex_CreateWindow();
  if (!gMainWindow) return;

  if (show) {
    Show(activate);
  } else {
    Hide();
  }
  // `Load` reads this value to decide whether to open the window at the next start. It is not
  // written when the window could not be created.
  Settings_WriteInt(kVisibleKey, show);
  Explorer_RefreshToolbars();
}
