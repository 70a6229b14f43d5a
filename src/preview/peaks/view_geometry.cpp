/*
 * Keeps the visible range and converts between window columns and fractions of the file. Zooming
 * computes a new range from the current one, while a pinch works from the edges that
 * Peaks_AnchorEdges stored, so that call must come first. Peaks_SetVisibleRange stores its
 * argument as it is; limits are the caller's concern.
 */
#include "preview/peaks/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinVisibleSamples = 8.0;
// Far outside any window, yet safe to add margins to. At deep zoom true columns overflow an int.
constexpr double kFarthestColumn = 1 << 28;

double gViewAnchorStart = 0.0;
double gViewAnchorEnd = 0.0;

FractionRange OnWholeSamples(FractionRange range, double totalSamples) {
  double first = std::floor(range.start * totalSamples);
  double last = std::ceil(range.end * totalSamples);
  // Too narrow a range is widened about its middle: samples 500 to 503 become 497 to 505. Near the
  // start this can go below zero, as when 0 to 3 becomes -3 to 5.
  if (last - first < kMinVisibleSamples) {
    first = std::trunc((first + last) / 2) - kMinVisibleSamples / 2;
    last = first + kMinVisibleSamples;
  }
  return {first / totalSamples, last / totalSamples};
}

}  // namespace

void Peaks_SetVisibleRange(FractionRange range) {
  gViewStart = range.start;
  gViewEnd = range.end;
}

void Peaks_SetVerticalZoom(double zoom) {
  gViewVerticalZoom = std::clamp(zoom, kMinVerticalZoom, kMaxVerticalZoom);
}

void Peaks_ResetView() {
  Peaks_SetVisibleRange(kWholeFile);
  gViewVerticalZoom = 1.0;
}

double Peaks_PixelToFraction(int x, int width) {
  if (width <= 0) return gViewStart;
  return std::clamp(gViewStart + Peaks_VisibleRange().Width() * x / width, 0.0, 1.0);
}

int Peaks_FractionToPixel(double position, int width) {
  const double visible = Peaks_VisibleRange().Width();
  // Guards the division below against an empty range, and against NaN.
  if (!(visible > 0.0)) return 0;
  const double column = (position - gViewStart) / visible * width;
  return static_cast<int>(std::clamp(column, -kFarthestColumn, kFarthestColumn));
}

int Peaks_FractionToClampedPixel(double position, int width) {
  return std::clamp(Peaks_FractionToPixel(position, width), 0, std::max(width, 0));
}

void Peaks_ZoomAround(int x, int width, double amount, double totalSamples) {
  if (amount == 0.0 || width <= 0 || !(totalSamples > 0.0)) return;
  const double pivot = std::clamp(static_cast<double>(x) / width, 0.0, 1.0);
  // The change is split by the pivot so that its column stays put: 0.2 to 0.6 with pivot 0.25 and
  // amount 0.5 becomes 0.25 to 0.45, before rounding to samples, and 0.3 stays a quarter of the
  // way in.
  const double change = amount * Peaks_VisibleRange().Width();
  const FractionRange zoomed = OnWholeSamples(
      {gViewStart + pivot * change, gViewEnd - (1.0 - pivot) * change}, totalSamples);
  Peaks_SetVisibleRange(zoomed.Width() < 1.0 ? zoomed.MovedBy(0.0) : kWholeFile);
}

void Peaks_AnchorEdges() {
  gViewAnchorStart = gViewStart;
  gViewAnchorEnd = gViewEnd;
}

void Peaks_MoveStartEdge(double distance, double minimumWidth) {
  const double limit = std::min(gViewAnchorEnd, gViewEnd) - minimumWidth;
  // The distance counts from the anchor, so repeated calls do not add up. The bound at 0 is
  // applied last and wins over the minimum width.
  gViewStart = std::max(std::min(gViewAnchorStart + distance, limit), 0.0);
}

void Peaks_MoveEndEdge(double distance, double minimumWidth) {
  const double limit = std::max(gViewAnchorStart, gViewStart) + minimumWidth;
  gViewEnd = std::min(std::max(gViewAnchorEnd - distance, limit), 1.0);
}
