/*
 * Turns the left button's presses, moves and releases into new pane sizes or a new order of the
 * shortcuts. A press on a splitter stores the kind of drag and takes the mouse capture, moves work
 * out a size from the pointer and the current rectangles, and the release or a lost capture ends
 * the drag. A shortcut's drag starts in Explorer_BeginShortcutDrag instead and outlasts the
 * release, until the tree's refill timer resets it. Both kinds share one drag state, so only one
 * can be under way.
 */
#include "explorer/window/splitters.h"

#include <commctrl.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "explorer/commands/dispatch.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/window/controls.h"
#include "explorer/window/layout.h"
#include "explorer/window/pane_sizes.h"
#include "explorer/window/window_state.h"
#include "host_api/host_functions.h"
#include "preview/preview_options.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPeaksGrabDistance = 8;  // At 96 dots per inch.
constexpr auto kTreeRefillDelay = 100ms;

// ShortcutDropped covers the time from the release to the refill of the tree, in which
// Explorer_IsDraggingShortcut must still answer true.
enum class Drag { None, PeaksTop, TreeRight, TreeBottom, Shortcut, ShortcutDropped };

Drag gSplitterDrag = Drag::None;
// Taken off again on each move, so that the edge does not jump to the pointer. With the tree from
// 0 to 200, a press at 203 stores 3, and a move to 253 gives a width of 250.
int gSplitterGrabOffset = 0;
std::optional<int> gDragShortcutIndex;

struct SplitterHit {
  Drag splitter = Drag::None;
  int grabOffset = 0;  // From the tree's edge.
};

SplitterHit Explorer_HitTestSplitter(POINT point) {
  // Tested first, so near the peaks' top edge this splitter wins over the others. The strip
  // reaches equally far above and below the edge, at any x.
  const int fromPeaks = std::abs(point.y - ControlRect(Control::Peaks).top);
  if (fromPeaks <= MainWindowScale().ToPixels(kPeaksGrabDistance)) return {Drag::PeaksTop};

  const RECT tree = ControlRect(Control::FolderTree);
  const RECT list = ControlRect(Control::FileList);
  if (gLayoutFlags.Has(Layout::Vertical)) {
    // Only the height of the point counts here. The tree's bottom row of pixels belongs to the
    // gap, the list's top row does not.
    if (point.y < tree.bottom || point.y >= list.top) return {};
    return {Drag::TreeBottom, point.y - tree.bottom};
  }
  const RECT gap{tree.right, tree.top, list.left, list.bottom};
  if (!PtInRect(&gap, point)) return {};
  return {Drag::TreeRight, point.x - tree.right};
}

void SetPaneSize(int32_t& pane, int32_t size) {
  // The new size is stored even when it equals the old one, but then no layout is asked for.
  // UpdateWindow paints at once, so the panes keep up with the pointer.
  if (std::exchange(pane, size) == size) return;
  Explorer_RequestLayout();
  UpdateWindow(gMainWindow);
}

std::optional<int> ShortcutIndexAt(POINT point) {
  const HWND tree = MainControl(Control::FolderTree);
  TVHITTESTINFO hit{};
  hit.pt = point;
  MapWindowPoints(gMainWindow, tree, &hit.pt, 1);
  SendToControl(Control::FolderTree, TVM_HITTEST, 0, &hit);
  // The empty space below the items stands for the last place in the list.
  if (hit.flags & TVHT_NOWHERE) return static_cast<int>(gShortcuts.size()) - 1;
  return Shortcuts_IndexOf(FolderTree_ShortcutOf(tree, hit.hItem));
}

void DropShortcut(POINT point) {
  const std::optional<int> from = gDragShortcutIndex;
  const std::optional<int> to = ShortcutIndexAt(point);
  // The index dates from the start of the drag, so it is checked against the present length of the
  // list.
  if (!from || !to || *from == *to || *from >= std::ssize(gShortcuts)) return;

  auto dragged = std::move(gShortcuts[*from]);
  gShortcuts.erase(gShortcuts.begin() + *from);
  // `to` is the place in the finished list, so it needs no correction after the erase. In A B C D,
  // moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
  gShortcuts.insert(gShortcuts.begin() + *to, std::move(dragged));
  Shortcuts_Save();
  FolderTree_BuildRoots();
}

}  // namespace

bool Explorer_SetSplitterCursor() {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(gMainWindow, &point);
  const Drag splitter = Explorer_HitTestSplitter(point).splitter;
  if (splitter == Drag::None) return false;
  SetCursor(LoadCursorA(nullptr, splitter == Drag::TreeRight ? IDC_SIZEWE : IDC_SIZENS));
  return true;
}

void Explorer_OnLeftButtonDown(POINT point) {
  SetFocus(Explorer_WantsDock() ? MainControl(Control::FolderTree) : gMainWindow);
  const SplitterHit hit = Explorer_HitTestSplitter(point);
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  if (hit.splitter != Drag::None) SetCapture(gMainWindow);
  gSplitterDrag = hit.splitter;
  gSplitterGrabOffset = hit.grabOffset;
}

void Explorer_OnLeftDoubleClick(POINT point) {
  const Drag splitter = Explorer_HitTestSplitter(point).splitter;
  if (splitter == Drag::TreeRight || splitter == Drag::TreeBottom) {
    Explorer_OnCommand(Command::ShowShortcutList);
  }
}

void Explorer_OnMouseMove(POINT point) {
  if (gSplitterDrag == Drag::None || GetCapture() != gMainWindow) return;
  const WindowScale scale = MainWindowScale();
  const RECT client = ClientRectOf(gMainWindow);
  const RECT tree = ControlRect(Control::FolderTree);

  if (gSplitterDrag == Drag::PeaksTop) {
    const int height = ControlRect(Control::Peaks).bottom - point.y;
    SetPaneSize(gPeakHeight, Explorer_DraggedPeaksHeight(height, client.bottom, scale));
  } else if (gSplitterDrag == Drag::TreeRight) {
    const int width = point.x - tree.left - gSplitterGrabOffset;
    SetPaneSize(gShortcutWidth, Explorer_DraggedTreeWidth(width, client.right, scale));
  } else if (gSplitterDrag == Drag::TreeBottom) {
    const int height = point.y - tree.top - gSplitterGrabOffset;
    // The height that the tree and the list share, from the tree's top to the list's bottom.
    const int room = std::abs(ControlRect(Control::FileList).bottom - tree.top);
    SetPaneSize(gShortcutHeight, Explorer_DraggedTreeHeight(height, room, scale));
  }
}

void Explorer_OnLeftButtonUp(POINT point) {
  const bool captured = GetCapture() == gMainWindow;
  if (gSplitterDrag == Drag::Shortcut) {
    if (captured) DropShortcut(point);
    // Must be set before ReleaseCapture, which sends WM_CAPTURECHANGED at once:
    // Explorer_OnCaptureLost would otherwise end the drag before the refill.
    gSplitterDrag = Drag::ShortcutDropped;
    gDragShortcutIndex.reset();
    StartTimer(Timer::RefillTree, kTreeRefillDelay);
  }
  if (captured) ReleaseCapture();
  // Also ends a drag whose capture was already gone. After a release that has reset the drag, a
  // second call changes nothing.
  Explorer_OnCaptureLost();
}

void Explorer_OnCaptureLost() {
  // After a drop it is the refill timer that ends the drag.
  if (gSplitterDrag != Drag::ShortcutDropped) Explorer_ResetMouseDrag();
}

void Explorer_BeginShortcutDrag(const ShortcutEntry* shortcut) {
  if (!shortcut) return;
  SetCapture(gMainWindow);
  gSplitterDrag = Drag::Shortcut;
  gDragShortcutIndex = Shortcuts_IndexOf(shortcut);
  // Runs after the drag state is set, so Explorer_IsDraggingShortcut is already true while the
  // tree collapses.
  Explorer_OnCommand(Command::CollapseFolders);
  SetCursor(LoadThemeCursor(gModule, Id(Cursor::DragDrop), "dragdrop"));
}

bool Explorer_IsDraggingShortcut() {
  return gSplitterDrag == Drag::Shortcut || gSplitterDrag == Drag::ShortcutDropped;
}

void Explorer_ResetMouseDrag() {
  gSplitterDrag = Drag::None;
  gDragShortcutIndex.reset();
}
