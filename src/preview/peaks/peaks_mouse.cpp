/*
 * Turns presses, moves and releases in the peaks view into seeks, selections, scrolling, zooming
 * and dragging the file out. A press captures the mouse and begins `gDrag`, moves feed it, and a
 * release finishes or abandons it; the later steps do nothing unless the view still holds the
 * capture. The same hit test chooses the mode of a press and the cursor shown before it, so the
 * two agree. Seeking applies the track delay in the opposite direction to the drawing of the play
 * cursor.
 */
#include "preview/peaks/peaks_mouse.h"

#include <algorithm>
#include <string>

#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/insert/drop_block.h"
#include "preview/insert/insert_media.h"
#include "preview/insert/render_drag.h"
#include "preview/peaks/marker_snap.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/peaks_zoom.h"
#include "preview/peaks/selection_fields.h"
#include "preview/peaks/view_input.h"

namespace {

// How far beyond the window the pointer has to go before it takes the file along.
constexpr int kDragOutMargin = 32;

// One state serves both buttons and outlives the single messages. `Mode()` is `None` while no drag
// runs.
PeaksDragState gDrag;

const char* CursorName(PeaksDragMode mode) {
  switch (mode) {
    case PeaksDragMode::StartEdge:
      return "arrange_leftresize";
    case PeaksDragMode::EndEdge:
      return "arrange_rightresize";
    case PeaksDragMode::HandScroll:
      return "arrange_handscroll";
    case PeaksDragMode::Slide:
      return "explorer_slide";
    case PeaksDragMode::Zoom:
      return "explorer_zoom";
    default:
      return "arrange_ibeam";
  }
}

void Peaks_SetCursorForMode(PeaksDragMode mode) {
  SetCursor(LoadThemeCursor(nullptr, 0, CursorName(mode)));
}

PeaksDragMode ModeAt(HWND view, int x) {
  // The held modifier keys are part of the test, so the same column can give another mode when a
  // key goes down.
  return Peaks_HitTest(x, Peaks_ExtentOf(view), Peaks_HeldKeys());
}

bool HasLeftTheWindow(HWND view, POINT point) {
  // `point` is a copy, so the caller keeps its client coordinates. The test uses the main window,
  // not the view: with its right edge at 800, the file is taken along from column 832 on.
  ClientToScreen(view, &point);
  RECT window{};
  GetWindowRect(gMainWindow, &window);
  InflateRect(&window, kDragOutMargin, kDragOutMargin);
  return !PtInRect(&window, point);
}

// The part that plays, as it lies in the file rather than as it is shown.
FractionRange PlayedPartOfFile() {
  return Preview_IsReversed() ? Preview_PlayedRange().Mirrored() : Preview_PlayedRange();
}

void DragFileOut() {
  // A copy, because stopping the preview and the timers that run during the drag rewrite it.
  const std::string path = gLastPreviewPath.Get();
  if (path.empty()) return;

  const ModifierKeys keys = Peaks_HeldKeys();
  // Rendering needs a loaded source, so an automation item is dragged as a file whatever keys are
  // held, and without the hint.
  const bool render = Preview_HasSource() && keys.control && keys.alt;
  if (!render && Preview_HasSource()) {
    YVK_SetDlgItemTextUTF8(gMainWindow, Id(Control::InfoLine),
                           YVK_LocalizeText("Ctrl+alt+drag selection to render new file"));
  }
  Insert_AutoStopPreview();
  if (render) {
    Peaks_DragRenderedSelection(path.c_str(), PlayedPartOfFile(), Preview_EffectiveRate());
  } else {
    DropBlock_Drag({&path, 1});
  }
}

// Shows a changed range or selection in the scroll bars, the picture and the selection fields
// together, so that they don't drift apart.
void ShowDrag(HWND view) {
  Peaks_UpdateScroll(view);
  Peaks_Invalidate(view);
  Peaks_UpdateSelectionFields(gMainWindow);
}

// The start position with which the preview is heard at column `x`.
double SeekPositionAt(HWND view, int x) {
  const double length = Preview_FileLength();
  if (!(length > 0.0)) return 0.0;
  double position = Peaks_SnapClick(x, Peaks_ClientSize(view).cx) * length;

  // What is heard at a position lies one delay earlier, so the delay is added here. With a length
  // of 10 s and a delay of 0.3 s, a click at 9.9 s gives 10.2 and wraps to 0.2. A delay of the
  // whole length or more is ignored, as it is for the cursor.
  if (const double delay = Preview_TrackDelay(); delay < length) {
    position += delay;
    if (position < 0.0) position += length;
    if (position > length) position -= length;
  }
  // Seek positions count from the start of the played range: 5.3 s in the file is 3.3 s when that
  // range starts at 2 s. A click before the range gives its start.
  return std::max(position - Preview_PlayedRange().start * length, 0.0);
}

}  // namespace

void Peaks_UpdateCursor(HWND view) {
  const POINT pointer = Peaks_PointerPosition(view);
  if (GetCapture() == view) {
    // During a drag the mode is settled by `gDrag`, so the cursor follows that and not whatever
    // lies under the pointer.
    Peaks_SetCursorForMode(gDrag.Mode());
  } else if (Peaks_Contains(view, pointer)) {
    Peaks_SetCursorForMode(ModeAt(view, pointer.x));
  } else {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  }
}

void Peaks_OnButtonDown(HWND view, POINT point, bool rightButton) {
  SetFocus(view);
  // With nothing to act on, the press still takes the focus, but no capture, so the matching moves
  // and release are ignored.
  if (!Preview_HasSource() && !MediaInfo_IsAutomationItemFile(gFocusedEntryPath)) return;
  SetCapture(view);
  // The right button scrolls by hand wherever it goes down; the hit test is for the left one.
  const PeaksDragMode mode = rightButton ? PeaksDragMode::HandScroll : ModeAt(view, point.x);
  gDrag.Begin(mode, point.x, point.y, Peaks_ExtentOf(view));
  Peaks_SetCursorForMode(gDrag.Mode());
}

void Peaks_OnMouseMove(HWND view, POINT point) {
  // Kept from before the move, because `Move` may change the mode and the tests below need to tell
  // the two apart.
  const PeaksDragMode mode = gDrag.Mode();
  if (mode == PeaksDragMode::None || GetCapture() != view) return;

  if (mode == PeaksDragMode::Inside && HasLeftTheWindow(view, point)) {
    gDrag.Abandon();  // First, because the host's drag loop goes on delivering messages.
    DragFileOut();
    // Puts the view's selection back to the one that is played, since the gesture became a file
    // drag.
    Preview_SetViewSelection(Preview_PlaySelection());
    ReleaseCapture();
    ShowDrag(view);
    return;
  }
  if (!gDrag.Move(point.x, point.y, Peaks_ExtentOf(view))) return;
  if (gDrag.Mode() != mode) Peaks_SetCursorForMode(gDrag.Mode());
  // These two modes change the visible part of the file, which needs a new waveform. In the others
  // the last picture is reused and only the layers over it change.
  if (mode == PeaksDragMode::HandScroll || mode == PeaksDragMode::Zoom) gPeaksDirty = true;
  ShowDrag(view);
}

void Peaks_OnLeftButtonUp(HWND view, POINT point) {
  if (GetCapture() != view || gDrag.Mode() == PeaksDragMode::None) return;
  ReleaseCapture();
  using enum PeaksDragState::Outcome;
  // Three results are possible: no seek, a seek to the clicked point, or a seek to 0, the start of
  // the played range.
  if (const auto outcome = gDrag.Finish(Peaks_ExtentOf(view));
      outcome != Nothing && Preview_HasSource()) {
    Preview_Seek(outcome == SeekToPointer ? SeekPositionAt(view, point.x) : 0.0);
  }
  Peaks_Invalidate(view);
}

bool Peaks_OnRightButtonUp(HWND view) {
  if (GetCapture() != view) return false;
  ReleaseCapture();
  gDrag.Abandon();
  // `WasDragged` is asked after `Abandon`, so its answer has to survive that call.
  return gDrag.WasDragged();
}

bool Peaks_OnDoubleClick(HWND view, POINT point) {
  if (!Preview_HasSource()) return false;
  // The range goes to the preview itself; the press that the window procedure sends afterwards
  // starts from this new selection.
  Preview_SetSelection(Peaks_RangeBetweenMarkers(point.x, Peaks_ClientSize(view).cx));
  gPeaksDirty = true;
  ShowDrag(view);
  return true;
}
