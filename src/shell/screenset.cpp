#include "shell/screenset.h"

#include <windows.h>

#include <cstring>

#include "explorer/window/window_state.h"
#include "foundation/dpi.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "shell/window_hosting.h"

namespace {

constexpr int kMaxDockerNumber = 0xFF;

bool IsDocked() {
  return gMainWindow && gDockEnabled;
}

// A docked window counts as open also while another tab covers it.
bool IsOpen() {
  return IsDocked() || Mex_IsWindowVisible();
}

// Counted from 1; 0 is none.
int DockerNumber() {
  return 1 + (gMainWindow ? DockIsChildOfDock(gMainWindow, nullptr)
                          : GetConfigWantsDock(kWindowIdentifier));
}

ScreensetState CurrentState() {
  ScreensetState state{0, gWindowRect.left, gWindowRect.top, gWindowRect.right, gWindowRect.bottom};
  if (IsOpen()) state.flags |= ScreensetState::kVisible;
  if (gMainWindow ? gDockEnabled : Explorer_WantsDock()) {
    state.flags |= ScreensetState::kDocked;
    if (const int docker = DockerNumber(); docker >= 1 && docker <= kMaxDockerNumber) {
      state.flags |= docker << ScreensetState::kDockerShift;
    }
  }
  return state;
}

void MoveToDocker(const char* identifier, int docker) {
  if (docker == 0 || docker == DockerNumber()) return;
  Dock_UpdateDockID(identifier, docker - 1);
  if (!IsDocked()) return;
  DockWindowRemove(gMainWindow);
  Mex_AddToDocker(false);
}

void PlaceFloatingWindow(const RECT& rect) {
  if (!gMainWindow || gDockEnabled || IsRectEmpty(&rect)) return;
  gWindowRect = rect;
  if (EnsureNotCompletelyOffscreen) EnsureNotCompletelyOffscreen(&gWindowRect);
  const auto [left, top, right, bottom] = gWindowRect;
  YVK_SetWindowPosDpiAware(gMainWindow, nullptr, left, top, right - left, bottom - top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

void Restore(const char* identifier, const ScreensetState& state) {
  const bool visible = (state.flags & ScreensetState::kVisible) != 0;
  const bool docked = (state.flags & ScreensetState::kDocked) != 0;
  const RECT rect = {state.left, state.top, state.right, state.bottom};

  if (!visible || docked != gDockEnabled) Mex_DestroyWindow();
  gWindowRect = rect;
  MoveToDocker(identifier, (state.flags >> ScreensetState::kDockerShift) & kMaxDockerNumber);
  if (docked != Explorer_WantsDock()) Explorer_SetWantsDock(docked);
  if (!visible) return;

  if (!IsOpen()) Mex_ToggleWindow(false);
  PlaceFloatingWindow(rect);
}

}  // namespace

intptr_t Mex_ScreensetCallback(ScreensetAction action, const char* identifier, void* /*userData*/,
                               void* block, int32_t blockSize) {
  ScreensetState state;
  const bool blockFits = block && blockSize >= static_cast<int32_t>(sizeof state);
  switch (action) {
    case ScreensetAction::GetWindow:
      return IsOpen() ? reinterpret_cast<intptr_t>(gMainWindow) : 0;
    case ScreensetAction::IsDocked:
      return IsDocked();
    case ScreensetAction::ToggleDocking:
      Explorer_Run(Command::Dock);
      return 0;
    case ScreensetAction::SaveState:
      if (!blockFits) return 0;
      state = CurrentState();
      std::memcpy(block, &state, sizeof state);
      return sizeof state;
    case ScreensetAction::LoadState:
      if (blockFits) {
        std::memcpy(&state, block, sizeof state);
        Restore(identifier, state);
      } else {
        Explorer_Run(Command::Close);
      }
      return 0;
  }
  return 0;
}
