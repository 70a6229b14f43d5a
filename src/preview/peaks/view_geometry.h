// The part of the file that the peaks view shows, and how it maps to pixels. Positions are
// fractions of the file's length.
#pragma once

#include "preview/engine/selection.h"

inline constexpr double kMinVerticalZoom = 0.5;
inline constexpr double kMaxVerticalZoom = 16.0;

inline constinit double gViewStart = 0.0;
inline constinit double gViewEnd = 1.0;
inline constinit double gViewVerticalZoom = 1.0;

inline FractionRange Peaks_VisibleRange() {
  return {gViewStart, gViewEnd};
}
void Peaks_SetVisibleRange(FractionRange range);
// Kept within its limits.
void Peaks_SetVerticalZoom(double zoom);
// Shows the whole file at its normal height.
void Peaks_ResetView();

// Within 0 to 1.
double Peaks_PixelToFraction(int x, int width);
// The column of `position`, which may lie far outside the view.
int Peaks_FractionToPixel(double position, int width);
// The same, within 0 to `width`.
int Peaks_FractionToClampedPixel(double position, int width);

// Narrows the visible range by the share `amount`, or widens it when that is negative, keeping
// column `x` in place. Its ends fall on whole samples of a file `totalSamples` long.
void Peaks_ZoomAround(int x, int width, double amount, double totalSamples);

// A pinch moves one edge at a time, measured from the range at which the gesture began. A positive
// `distance` moves the edge inward; `minimumWidth` is what must stay visible.
void Peaks_AnchorEdges();
void Peaks_MoveStartEdge(double distance, double minimumWidth);
void Peaks_MoveEndEdge(double distance, double minimumWidth);
