// How the pointer meets the markers of a peaks view that is `width` pixels wide.
#pragma once

#include "preview/engine/selection.h"

struct ViewPoint {
  int x = 0;
  double position = 0.0;  // A fraction of the file.
};

// Where a dragged edge of the selection lands: on the first marker nearby, else at column `x`.
ViewPoint Peaks_SnapEdge(int x, int width);

// Where a click lands, as a fraction of the file: every marker nearby pulls it onto itself in turn.
double Peaks_SnapClick(int x, int width);

// From the nearest marker left of `x` to the nearest right of it, the ends of the file standing in
// for a missing one. No selection when there is neither.
FractionRange Peaks_RangeBetweenMarkers(int x, int width);
