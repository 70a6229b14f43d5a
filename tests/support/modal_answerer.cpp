#include "tests/support/modal_answerer.h"

#include <algorithm>
#include <array>

namespace {

constexpr UINT kAnswerEveryMs = 20;
constexpr char kDialogClass[] = "#32770";
constexpr char kMenuClass[] = "#32768";
// The buttons that leave things as they are, best first. A dialog with none of them still takes
// Cancel, as Escape gives it.
constexpr std::array kWayOut = {IDCANCEL, IDNO, IDABORT, IDCLOSE, IDOK};

int gAnswered = 0;

bool HasClass(HWND window, const char* name) {
  char found[32] = {};
  GetClassNameA(window, found, sizeof found);
  return lstrcmpiA(found, name) == 0;
}

int WayOut(HWND dialog) {
  const auto found = std::ranges::find_if(kWayOut, [&](int id) { return GetDlgItem(dialog, id); });
  return found != kWayOut.end() ? *found : IDCANCEL;
}

struct OpenWindows {
  bool menu = false;
  bool dialog = false;
};

BOOL CALLBACK FindOpenWindow(HWND window, LPARAM found) {
  if (!IsWindowVisible(window)) return TRUE;
  auto& open = *reinterpret_cast<OpenWindows*>(found);
  open.menu |= HasClass(window, kMenuClass);
  open.dialog |= HasClass(window, kDialogClass);
  return !open.menu && !open.dialog;
}

BOOL CALLBACK AnswerWindow(HWND window, LPARAM found) {
  if (!IsWindowVisible(window)) return TRUE;
  if (HasClass(window, kMenuClass)) {
    reinterpret_cast<OpenWindows*>(found)->menu = true;
  } else if (HasClass(window, kDialogClass)) {
    const int id = WayOut(window);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    ++gAnswered;
  }
  return TRUE;
}

bool InMenu() {
  GUITHREADINFO thread = {};
  thread.cbSize = sizeof thread;
  return GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE);
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  ModalAnswerer::AnswerNow();
}

}  // namespace

ModalAnswerer::ModalAnswerer() : timer_(SetTimer(nullptr, 0, kAnswerEveryMs, OnTimer)) {}

ModalAnswerer::~ModalAnswerer() {
  KillTimer(nullptr, timer_);
}

int ModalAnswerer::Answered() const {
  return gAnswered;
}

bool ModalAnswerer::AnyOpen() {
  OpenWindows found;
  EnumThreadWindows(GetCurrentThreadId(), FindOpenWindow, reinterpret_cast<LPARAM>(&found));
  return found.menu || found.dialog || InMenu();
}

void ModalAnswerer::AnswerNow() {
  OpenWindows found;
  EnumThreadWindows(GetCurrentThreadId(), AnswerWindow, reinterpret_cast<LPARAM>(&found));
  if (found.menu || InMenu()) {
    EndMenu();
    ++gAnswered;
  }
}
