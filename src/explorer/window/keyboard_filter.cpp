#include "explorer/window/keyboard_filter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "explorer/commands/browser_commands.h"
#include "explorer/explorer_needs.h"
#include "explorer/list/cell_editor.h"
#include "explorer/list/drag_drop.h"
#include "explorer/tree/context_menu.h"
#include "explorer/window/cell_editor_keys.h"
#include "explorer/window/key_message.h"
#include "explorer/window/search_history.h"
#include "explorer/window/window_state.h"
#include "host_api/host_functions.h"
#include "library/current_search.h"
#include "library/library_needs.h"
#include "library/library_options.h"
#include "preview/peaks/selection_fields.h"
#include "preview/preview_options.h"

namespace {

using enum Control;
using enum KeyVerdict;

constexpr std::array gTabOrderIds{BackButton,    ForwardButton, ParentButton,  PathBox,
                                  SearchBox,     ViewModeBox,   FolderTree,    FileList,
                                  OutputsButton, PitchField,    DetectedPitch, RateField,
                                  VolumeFader,   VolumeField,   Peaks,         Toolbar};

bool IsOneOf(Control control, std::initializer_list<Control> controls) {
  return std::ranges::find(controls, control) != controls.end();
}

bool HasFocus(Control control) {
  return GetFocus() == MainControl(control);
}

// Shift alone only changes what is typed.
bool IsCommandKey(const MSG& message) {
  return IsFunctionKey(message) || IsControlOrAltHeld() || IsKeyHeld(VK_LWIN);
}

bool RunBoundAction(MSG& message) {
  return kbd_translateAccelerator &&
         kbd_translateAccelerator(gMainWindow, &message, Mex_ActionSection());
}

bool CloseOnEscape(const MSG& message) {
  if (!IsKeyPress(message, VK_ESCAPE)) return false;
  if (gDockEnabled || !gAutoplayFlags.Has(Autoplay::EscapeCloses)) return false;
  Explorer_Run(Command::Close);
  return true;
}

bool ClearSelectionOnEscape(const MSG& message) {
  if (!IsKeyPress(message, VK_ESCAPE)) return false;
  StopTimer(Timer::PeaksRefresh);
  Peaks_ClearSelection(gMainWindow);
  return true;
}

KeyVerdict FilterSelectionFieldKey(const MSG& message, Control otherField) {
  if (ClearSelectionOnEscape(message)) return Handled;
  const bool tab = IsKeyPress(message, VK_TAB);
  if (!tab && !IsKeyPress(message, VK_RETURN)) return NotOurs;

  StopTimer(Timer::PeaksRefresh);
  Peaks_ApplySelectionFields(gMainWindow);
  Peaks_UpdateSelectionFields(gMainWindow);
  if (tab) SendToControl(otherField, EM_SETSEL, 0, -1);
  SetFocus(tab ? MainControl(otherField) : gMainWindow);
  return Handled;
}

bool SwitchDragMode(const MSG& message) {
  if (message.wParam != VK_MENU) return false;
  const bool pressed = message.message == WM_SYSKEYDOWN && gDragState == DragState::Copy;
  const bool released = message.message == WM_SYSKEYUP && gDragState == DragState::Move;
  if (pressed || released) Explorer_ShowDragOver(/*altHeld=*/pressed);
  return pressed || released;
}

bool TabAwayFrom(Control control) {
  const int count = std::ssize(gTabOrderIds);
  const auto start = std::ranges::find(gTabOrderIds, control) - gTabOrderIds.begin();
  const int step = TabStep();
  for (int distance = 1; distance < count; ++distance) {
    const HWND next = MainControl(gTabOrderIds[(start + count + distance * step) % count]);
    if (next && IsWindowVisible(next) && IsWindowEnabled(next)) {
      PostMessageA(gMainWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
      return true;
    }
  }
  return false;
}

// The keys that work the controls themselves; true when the message was one of them.
bool Explorer_HandleControlKey(const MSG& message, Control control) {
  if (message.message != WM_KEYDOWN) return false;
  const WPARAM key = message.wParam;
  if (key == VK_TAB) return TabAwayFrom(control);

  if (key == VK_SPACE &&
      IsOneOf(control, {ParentButton, BackButton, ForwardButton, OutputsButton})) {
    Explorer_Run(static_cast<Command>(control));
    return true;
  }
  if ((key == VK_SPACE && control == Toolbar) ||
      (IsArrowKey(key) && IsOneOf(control, {VolumeFader, Toolbar}))) {
    SendToControl(control, WM_KEYDOWN, key, message.lParam);
    return true;
  }
  return CloseOnEscape(message);
}

KeyVerdict ConfirmSearch() {
  const std::string text = Explorer_SearchBoxText();
  SearchHistory_Add(text);
  if (!gSearchOtherFlags.Has(SearchOther::OnlyOnEnter)) return ToControl;
  Search_SetFilter(text);
  return Handled;
}

bool MovesInTree(const MSG& message) {
  constexpr WPARAM kKeys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
  return std::ranges::any_of(kKeys, [&](WPARAM key) { return IsKeyPress(message, key); });
}

// The following give none for a key that the control leaves to the window.

std::optional<KeyVerdict> FilterTreeKey(MSG& message) {
  const bool modified = IsKeyHeld(VK_SHIFT) || IsControlOrAltHeld();
  if (modified && !MovesInTree(message) && RunBoundAction(message)) return Handled;
  if (IsCommandKey(message)) return std::nullopt;
  return ToControl;
}

std::optional<KeyVerdict> FilterListKey(MSG& message) {
  if (RunBoundAction(message)) return Handled;
  if (IsCommandKey(message) || !HasFocus(FileList)) return std::nullopt;
  return ToControl;
}

std::optional<KeyVerdict> FilterControlKey(MSG& message, Control control) {
  if (Explorer_HandleControlKey(message, control)) return Handled;
  if (control == PathBox && IsKeyPress(message, VK_RETURN)) {
    Explorer_GoToPathBoxLocation();
    return Handled;
  }
  if (control == SearchBox && IsKeyPress(message, VK_RETURN)) return ConfirmSearch();
  if (control == FolderTree) return FilterTreeKey(message);
  if (control == FileList) return FilterListKey(message);
  if (IsOneOf(control, {Peaks, Toolbar, VolumeFader, OutputsButton})) return std::nullopt;
  return ToControl;
}

KeyVerdict FilterWindowKey(MSG& message) {
  if (RunBoundAction(message) || CloseOnEscape(message)) return Handled;
  if (!IsKeyPress(message, VK_TAB)) return ToHost;
  SetFocus(MainControl(FolderTree));
  return Handled;
}

}  // namespace

KeyVerdict Explorer_TranslateAccel(MSG* message) {
  if (!Explorer_Contains(message->hwnd) || !IsWindowVisible(gMainWindow)) return NotOurs;

  if (HasFocus(SelectionStart)) return FilterSelectionFieldKey(*message, SelectionEnd);
  if (HasFocus(SelectionEnd)) return FilterSelectionFieldKey(*message, SelectionStart);
  if (HasFocus(Peaks) && ClearSelectionOnEscape(*message)) return Handled;
  if (SwitchDragMode(*message)) return Handled;

  const auto isTarget = [&](HWND window) {
    return window && Explorer_IsSameOrChild(message->hwnd, window);
  };
  if (isTarget(gCellEditWindow)) return CellEdit_FilterKey(*message);

  const auto control = std::ranges::find_if(gTabOrderIds, isTarget, MainControl);
  if (control != gTabOrderIds.end()) {
    if (const auto verdict = FilterControlKey(*message, *control)) return *verdict;
  }
  return FilterWindowKey(*message);
}

int32_t Explorer_RunSectionAction(int32_t command, int32_t, int32_t, int32_t, HWND window) {
  if (window ? window != gMainWindow : !Explorer_HasFocus()) return 0;
  Explorer_Run(static_cast<Command>(command));
  return 1;
}
