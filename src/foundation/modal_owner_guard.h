// Disables the top-level windows above a dialog's owner for as long as it lives.
//
// A modal dialog disables only its owner. When that is docked in, or owned by, other windows, the
// user could otherwise close them under the dialog. A window that was disabled already stays so.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

class ModalOwnerGuard {
 public:
  explicit ModalOwnerGuard(HWND owner) : owner_(owner) {
    for (const HWND window : TopLevelAncestors()) {
      if (!IsWindowEnabled(window) || disabled_.size() == kMaxDisabled) continue;
      EnableWindow(window, FALSE);
      disabled_.push_back(window);
    }
  }
  ModalOwnerGuard(const ModalOwnerGuard&) = delete;
  ModalOwnerGuard& operator=(const ModalOwnerGuard&) = delete;

  // Walks the chain again, because a remembered handle may belong to another window by now.
  ~ModalOwnerGuard() {
    for (const HWND window : TopLevelAncestors()) {
      if (std::ranges::count(disabled_, window) > 0) EnableWindow(window, TRUE);
    }
  }

 private:
  static constexpr int kMaxVisited = 20;
  static constexpr std::size_t kMaxDisabled = 10;

  std::vector<HWND> TopLevelAncestors() const {
    std::vector<HWND> ancestors;
    HWND window = owner_ ? GetParent(owner_) : nullptr;
    for (int visited = 0; window && visited < kMaxVisited; ++visited, window = GetParent(window)) {
      if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) ancestors.push_back(window);
    }
    return ancestors;
  }

  HWND owner_;
  std::vector<HWND> disabled_;
};
