/*
 * Converts the visible range and zoom to thumb positions, with a logarithmic scale for the zoom
 * that Peaks_ZoomAtThumb inverts.
 */
#include "preview/peaks/scroll_thumbs.h"

#include <algorithm>
#include <cmath>

#include "preview/peaks/view_geometry.h"

namespace {

constexpr double kZoomSpan = kMaxVerticalZoom / kMinVerticalZoom;

}  // namespace

ScrollThumb Peaks_HorizontalThumb(int width) {
  const int position = static_cast<int>(gViewStart * width);
  const int size = static_cast<int>(gViewEnd * width) - position;
  if (size >= kMinHorizontalThumb) return {position, size};
  // Near the end of the file the widened thumb is pulled back so that it does not pass the bar's
  // end.
  return {std::min(position, width - kMinHorizontalThumb), kMinHorizontalThumb};
}

ScrollThumb Peaks_VerticalThumb(int height) {
  // Each doubling of the zoom moves the thumb equally far: zoom 1 is level 0.2, about four fifths
  // of the way down.
  const double level = std::log(gViewVerticalZoom / kMinVerticalZoom) / std::log(kZoomSpan);
  const int travel = std::max(height - kVerticalThumb, 0);
  return {static_cast<int>((1.0 - std::clamp(level, 0.0, 1.0)) * travel), kVerticalThumb};
}

std::optional<double> Peaks_ZoomAtThumb(int position, int travel) {
  if (travel <= 0) return std::nullopt;
  const double level = 1.0 - static_cast<double>(position) / travel;
  return kMinVerticalZoom * std::pow(kZoomSpan, std::clamp(level, 0.0, 1.0));
}
