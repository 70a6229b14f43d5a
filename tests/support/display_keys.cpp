#include "tests/support/display_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "tests/support/run_tool.h"

namespace test {
namespace {

// Where Wine keeps the display's own window of a top-level window.
constexpr char kDisplayWindowProperty[] = "__wine_x11_whole_window";

}  // namespace

HeldKeys::HeldKeys(std::string keys) : keys_(std::move(keys)) {
  RunTool({"xdotool", "keydown", keys_});
}

HeldKeys::~HeldKeys() {
  try {
    RunTool({"xdotool", "keyup", keys_});
  } catch (const std::exception& failure) {
    ADD_FAILURE() << failure.what();
  }
}

void PressKeys(const std::string& keys) {
  RunTool({"xdotool", "key", keys});
}

bool HasDisplayFocus(HWND window) {
  const auto displayWindow =
      reinterpret_cast<uintptr_t>(GetPropA(GetAncestor(window, GA_ROOT), kDisplayWindowProperty));
  // Without -f xdotool reports the nearest top-level window instead.
  return displayWindow &&
         std::stoull(RunTool({"xdotool", "getwindowfocus", "-f"})) == displayWindow;
}

}  // namespace test
