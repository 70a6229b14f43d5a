/*
 * Turns a press, its moves and the release into selecting, scrolling, zooming or seeking.
 * Peaks_HitTest picks the mode, Begin records the press, Move applies each step relative to the
 * one before, and Finish settles the selection and tells the caller what remains to be done.
 * During the drag only the view selection is edited; the play selection stays available to go back
 * to.
 */
#include "preview/peaks/peaks_drag.h"

#include <cstdlib>
#include <utility>

#include "preview/engine/selection.h"
#include "preview/peaks/marker_snap.h"
#include "preview/peaks/view_geometry.h"

namespace {

using enum PeaksDragMode;

constexpr int kEdgeGrip = 3;
constexpr int kClickJitter = 6;
constexpr int kMovesToTakeEffect = 2;
constexpr int kMovesOfADrag = 4;
constexpr double kZoomPerPixel = 0.04;

bool HasPlaySelection(const PeaksExtent& extent) {
  return Selection_IsNonEmpty(Preview_PlaySelection(), extent.seconds);
}

}  // namespace

// Modifiers must match exactly, so Shift with Control neither scrolls nor zooms. Those two modes
// come before the selection test because they work without one. In a selection so narrow that both
// edges are within reach, the start edge wins.
PeaksDragMode Peaks_HitTest(int x, const PeaksExtent& extent, ModifierKeys keys) {
  if (keys == ModifierKeys{.shift = true}) return HandScroll;
  if (keys == ModifierKeys{.control = true}) return Zoom;
  if (!HasPlaySelection(extent)) return Outside;

  const int start = Peaks_FractionToClampedPixel(gPlaySelStart, extent.width);
  const int end = Peaks_FractionToClampedPixel(gPlaySelEnd, extent.width);
  if (std::abs(x - start) <= kEdgeGrip) return StartEdge;
  if (std::abs(x - end) <= kEdgeGrip) return EndEdge;
  if (x < start || x > end) return Outside;
  return keys == ModifierKeys{.alt = true} ? Slide : Inside;
}

bool PeaksDragState::WasDragged() const {
  return countedMoves_ >= kMovesOfADrag;
}

void PeaksDragState::Begin(PeaksDragMode mode, int x, int y, const PeaksExtent& extent) {
  if (mode == Outside) {
    // A new selection grows from the click by its end.
    const double position = Peaks_PixelToFraction(x, extent.width);
    Preview_SetViewSelection({position, position});
    mode = EndEdge;
  }
  mode_ = mode;
  countedMoves_ = 0;
  selectionChanged_ = false;
  down_ = last_ = {x, y};
}

bool PeaksDragState::Move(int x, int y, const PeaksExtent& extent) {
  // A moving edge works with the snapped column, so wobbling beside a marker at the same height
  // does not count as a move.
  const ViewPoint to = MovesEdge() ? Peaks_SnapEdge(x, extent.width)
                                   : ViewPoint{x, Peaks_PixelToFraction(x, extent.width)};
  // Must run before last_ is replaced, since it compares the new point with it.
  if (CountsAsMove({to.x, y}, extent)) ++countedMoves_;
  const Point from = std::exchange(last_, {to.x, y});
  // The first counted move has no effect and the second does. last_ has advanced anyway, so the
  // skipped distance is not made up later.
  if (countedMoves_ < kMovesToTakeEffect) return false;

  // last_ is kept in pixels and converted afresh, because scrolling and zooming change the visible
  // range between moves.
  const double distance = to.position - Peaks_PixelToFraction(from.x, extent.width);
  if (MovesEdge()) {
    MoveEdge(to.position);
  } else if (mode_ == Slide) {
    selectionChanged_ = true;
    Preview_SetViewSelection(Preview_ViewSelection().MovedBy(distance));
  } else if (mode_ == HandScroll) {
    // The range moves against the pointer, so the file appears to follow the hand.
    Peaks_SetVisibleRange(Peaks_VisibleRange().MovedBy(-distance));
  } else if (mode_ == Zoom) {
    // Upward movement is positive: 10 pixels up give 0.4.
    Peaks_ZoomAround(x, extent.width, (from.y - y) * kZoomPerPixel, extent.samples);
  }
  return true;
}

PeaksDragState::Outcome PeaksDragState::Finish(const PeaksExtent& extent) {
  const PeaksDragMode mode = std::exchange(mode_, None);
  if (mode != HandScroll) {
    // A click inside puts the play selection back, which also undoes a slide of fewer than four
    // counted moves.
    const bool clickedInside = !WasDragged() && (mode == Inside || mode == Slide);
    Preview_SetSelection(clickedInside ? Preview_PlaySelection() : Preview_ViewSelection());
  }
  // A source without length has no place to seek to.
  const bool isClick = !WasDragged() && mode != HandScroll && mode != Slide;
  // Two or three counted moves can already have moved an edge, yet they still pass for a click, so
  // seeking takes precedence over restarting.
  if (isClick && extent.seconds > 0.0) return Outcome::SeekToPointer;
  return selectionChanged_ ? Outcome::RestartSelection : Outcome::Nothing;
}

bool PeaksDragState::MovesEdge() const {
  return mode_ == StartEdge || mode_ == EndEdge;
}

// Scrolling, sliding and zooming count every change of place, and so does an edge while a play
// selection exists. Otherwise the pointer must first get more than 6 pixels from the press on one
// axis: from 100, 106 does not count but 107 does. This keeps a shaky click from making a
// selection.
bool PeaksDragState::CountsAsMove(Point to, const PeaksExtent& extent) const {
  if (to == last_) return false;
  if (countedMoves_ >= kMovesToTakeEffect) return true;
  if (mode_ == HandScroll || mode_ == Slide || mode_ == Zoom) return true;
  if (MovesEdge() && HasPlaySelection(extent)) return true;
  return std::abs(to.x - down_.x) > kClickJitter || std::abs(to.y - down_.y) > kClickJitter;
}

// Keeps the start at or before the end. With 0.2 to 0.5 selected, dragging the start to 0.6 gives
// 0.5 to 0.6 and turns the mode into EndEdge; without that switch, the next move would shift the
// wrong edge.
void PeaksDragState::MoveEdge(double position) {
  selectionChanged_ = true;
  (mode_ == StartEdge ? gViewSelStart : gViewSelEnd) = position;
  if (gViewSelStart <= gViewSelEnd) return;
  // Dragged past the other edge: the pointer now holds that one.
  std::swap(gViewSelStart, gViewSelEnd);
  mode_ = mode_ == StartEdge ? EndEdge : StartEdge;
}
