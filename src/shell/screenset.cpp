/*
 * Saves the window's place, visibility and docking into a block of bytes for the host, and brings
 * the window back to such a state. Five 32-bit words make up the block: flags, which also carry
 * the docker's number, and the four edges of the rectangle. Loading may destroy the window and
 * create it anew, so the steps in `Restore` depend on their order. The callback at the end turns
 * the host's requests into these operations.
 */
#include "shell/screenset.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "explorer/window/window_state.h"
#include "foundation/byte_reader.h"
#include "foundation/dpi.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "shell/window_hosting.h"

namespace {

constexpr int kMaxDockerNumber = 0xFF;
constexpr int kBitsPerByte = 8;

using StateWords = std::array<int32_t, 5>;
// A field added to `ScreensetState` breaks this check until `StateWords` grows with it. Saving and
// parsing must then take the new word at the same position.
static_assert(sizeof(StateWords) == sizeof(ScreensetState));

// The host keeps the block as it is and may hand it back at any address, so it is laid down and
// read a byte at a time, little-endian.
size_t SaveScreensetState(const ScreensetState& state, std::span<uint8_t> block) {
  const StateWords words = {state.flags, state.left, state.top, state.right, state.bottom};
  constexpr size_t kSize = sizeof(StateWords);
  // A block of fewer than 20 bytes is left untouched, and 0 tells the host that nothing was saved.
  if (block.size() < kSize) return 0;
  auto out = block.begin();
  for (const int32_t word : words) {
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01. The shift works on an
    // unsigned value, so negative edges of a rectangle survive as their bit patterns.
    for (size_t byte = 0; byte < sizeof word; ++byte) {
      *out++ = static_cast<uint8_t>(static_cast<uint32_t>(word) >> (byte * kBitsPerByte));
    }
  }
  return kSize;
}

// Nothing for a block too small to hold a state.
std::optional<ScreensetState> ParseScreensetState(ByteSpan block) {
  ByteReader in(block);
  StateWords words = {};
  for (int32_t& word : words) {
    const auto value = in.ReadU32LE();
    if (!value) return std::nullopt;
    word = static_cast<int32_t>(*value);
  }
  const auto [flags, left, top, right, bottom] = words;
  return ScreensetState{flags, left, top, right, bottom};
}

std::span<uint8_t> BlockBytes(void* block, int32_t size) {
  // A negative size must not reach the cast below, which would make it an enormous length.
  if (!block || size <= 0) return {};
  return {static_cast<uint8_t*>(block), static_cast<size_t>(size)};
}

bool IsDocked() {
  return gMainWindow && gDockEnabled;
}

// A docked window counts as open also while another tab covers it.
bool IsOpen() {
  return IsDocked() || Mex_IsWindowVisible();
}

// Counted from 1; 0 is none.
int DockerNumber() {
  // Both calls count dockers from 0 and give -1 for none; adding 1 makes that 0. Before a window
  // exists, the host's stored choice for the identifier is used.
  return 1 + (gMainWindow ? DockIsChildOfDock(gMainWindow, nullptr)
                          : GetConfigWantsDock(kWindowIdentifier));
}

ScreensetState CurrentState() {
  ScreensetState state{0, gWindowRect.left, gWindowRect.top, gWindowRect.right, gWindowRect.bottom};
  if (IsOpen()) state.flags |= ScreensetState::kVisible;
  // Without a window, the wish to dock stands in for the actual state.
  if (gMainWindow ? gDockEnabled : Explorer_WantsDock()) {
    state.flags |= ScreensetState::kDocked;
    // The flags have one byte for the number. Any other number is left out, and the 0 that remains
    // makes `MoveToDocker` keep the current docker.
    if (const int docker = DockerNumber(); docker >= 1 && docker <= kMaxDockerNumber) {
      state.flags |= docker << ScreensetState::kDockerShift;
    }
  }
  return state;
}

void MoveToDocker(const char* identifier, int docker) {
  if (docker == 0 || docker == DockerNumber()) return;
  // The host counts from 0, so docker 3 is passed as 2. The number is changed before the window is
  // taken out and added again, so that the window lands in the new docker.
  Dock_UpdateDockID(identifier, docker - 1);
  if (!IsDocked()) return;
  DockWindowRemove(gMainWindow);
  Mex_AddToDocker(false);
}

void PlaceFloatingWindow(const RECT& rect) {
  // A docked window gets its place from the docker, and an empty rectangle would leave nothing to
  // see.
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

  // Changing between docked and floating takes a new window, so the old one goes first. A window
  // that is to be hidden is destroyed as well, not merely hidden.
  if (!visible || docked != gDockEnabled) Mex_DestroyWindow();
  // Set only after the old window is gone, so that nothing done while it closes can replace the
  // loaded rectangle.
  gWindowRect = rect;
  MoveToDocker(identifier, (state.flags >> ScreensetState::kDockerShift) & kMaxDockerNumber);
  if (docked != Explorer_WantsDock()) Explorer_SetWantsDock(docked);
  if (!visible) return;

  // `Mex_ToggleWindow` would hide a window that is already visible, hence the test. The placing
  // that follows uses the loaded `rect`, whatever creating the window did to `gWindowRect`.
  if (!IsOpen()) Mex_ToggleWindow(false);
  PlaceFloatingWindow(rect);
}

}  // namespace

intptr_t Mex_ScreensetCallback(ScreensetAction action, const char* identifier, void* /*userData*/,
                               void* block, int32_t blockSize) {
  const std::span<uint8_t> bytes = BlockBytes(block, blockSize);
  switch (action) {
    case ScreensetAction::GetWindow:
      return IsOpen() ? reinterpret_cast<intptr_t>(gMainWindow) : 0;
    case ScreensetAction::IsDocked:
      return IsDocked();
    case ScreensetAction::ToggleDocking:
      Explorer_Run(Command::Dock);
      return 0;
    case ScreensetAction::SaveState:
      return static_cast<intptr_t>(SaveScreensetState(CurrentState(), bytes));
    case ScreensetAction::LoadState:
      if (const auto state = ParseScreensetState(bytes)) {
        Restore(identifier, *state);
      } else {
        // A missing block, or one too short for a state, closes the window.
        Explorer_Run(Command::Close);
      }
      return 0;
  }
  return 0;
}
