/*
 * Each zoom works out a range as fractions of the file and hands it to Show, which sets and
 * repaints it.
 */
#include "explorer/commands/zoom_commands.h"

#include "explorer/commands/preview_moves.h"
#include "foundation/module_window.h"
#include "preview/engine/preview_records.h"
#include "preview/peaks/peaks_paint.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/view_geometry.h"

namespace {

void Show(FractionRange range) {
  Peaks_SetVisibleRange(range);
  Peaks_Refresh(MainControl(Control::Peaks));
}

double Middle(FractionRange range) {
  return (range.start + range.end) / 2;
}

// The selection comes first, then the play cursor. A cursor at 0 counts as none, so zooming then
// keeps to the middle of the view.
double ZoomCentre() {
  if (Preview_HasPlaySelection()) return Middle(Preview_PlaySelection());
  return gPlayCursorFraction > 0 ? gPlayCursorFraction : Middle(Peaks_VisibleRange());
}

}  // namespace

void Explorer_ZoomToSelection() {
  if (Preview_HasPlaySelection()) Show(Explorer_ViewOfSelection(Preview_PlaySelection()));
}

void Explorer_ZoomOutFull() {
  Show(kWholeFile);
}

void Explorer_ZoomBy(double factor) {
  Show(Explorer_ZoomedView(Peaks_VisibleRange(), ZoomCentre(), factor));
}
