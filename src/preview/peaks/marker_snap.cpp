/*
 * Turns pointer columns into file positions, with nearby markers attracting them. Nearness is
 * measured in pixels, so the reach feels the same at any zoom, but a snapped result carries the
 * marker's own position, free of pixel rounding.
 */
#include "preview/peaks/marker_snap.h"

#include <algorithm>
#include <cstdlib>

#include "preview/engine/markers.h"
#include "preview/peaks/view_geometry.h"

namespace {

constexpr int kEdgeReach = 4;
constexpr int kClickReach = 3;

bool IsNear(int column, int x, int reach, int width) {
  return column >= 0 && column < width && std::abs(column - x) <= reach;
}

}  // namespace

ViewPoint Peaks_SnapEdge(int x, int width) {
  for (const PreviewMarker& marker : gPreviewMarkers) {
    const int column = Peaks_FractionToClampedPixel(marker.position, width);
    if (IsNear(column, x, kEdgeReach, width)) return {column, marker.position};
  }
  return {x, Peaks_PixelToFraction(x, width)};
}

double Peaks_SnapClick(int x, int width) {
  x = std::clamp(x, 0, width);
  ViewPoint click{x, Peaks_PixelToFraction(x, width)};
  for (const PreviewMarker& marker : gPreviewMarkers) {
    const int column = Peaks_FractionToPixel(marker.position, width);
    // Nearness is measured from the column reached so far, so pulls can add up: from 10, markers
    // at 12 and then 15 carry the click to 15.
    if (IsNear(column, click.x, kClickReach, width)) click = {column, marker.position};
  }
  return click.position;
}

FractionRange Peaks_RangeBetweenMarkers(int x, int width) {
  FractionRange range = kWholeFile;
  bool found = false;
  for (const PreviewMarker& marker : gPreviewMarkers) {
    const int column = Peaks_FractionToPixel(marker.position, width);
    // Each marker can only narrow the range, so their order does not matter. One exactly at `x`
    // bounds neither side.
    if (column < x) range.start = std::max(range.start, marker.position);
    if (column > x) range.end = std::min(range.end, marker.position);
    found |= column != x;
  }
  return found ? range : kNoSelection;
}
