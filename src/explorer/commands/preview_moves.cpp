/*
 * Views are fractions of the file from 0 to 1 and seek positions are seconds, each clamped to its
 * bounds.
 */
#include "explorer/commands/preview_moves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSelectionMargin = 0.05;
constexpr double kMinViewWidth = 0.01;
constexpr double kSeekStepPixels = 5.0;

}  // namespace

FractionRange Explorer_ViewOfSelection(FractionRange selection) {
  const double margin = kSelectionMargin * selection.Width();
  return {std::max(0.0, selection.start - margin), std::min(1.0, selection.end + margin)};
}

FractionRange Explorer_ZoomedView(FractionRange view, double centre, double factor) {
  if (view.Width() <= 0.0) return view;
  const double width = std::clamp(view.Width() * factor, kMinViewWidth, 1.0);
  // At an edge the view shifts and keeps its width: 0 to 0.2 doubled around 0.05 becomes 0 to 0.4.
  const double start = std::clamp(centre - width / 2, 0.0, 1.0 - width);
  return {start, std::min(1.0, start + width)};
}

double Explorer_SteppedPosition(double position, int direction, double fileLength,
                                FractionRange played, int viewWidth) {
  // 60 seconds across 600 pixels give steps of 0.5 seconds. A width of 0 counts as 1, which avoids
  // dividing by zero.
  const double step = kSeekStepPixels * fileLength / std::max(1, viewWidth);
  const double end = std::abs(played.Width() * fileLength);
  return std::clamp(position + direction * step, 0.0, end);
}
