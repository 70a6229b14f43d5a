#include "preview/engine/selection.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double kMillisecond = 0.001;
// In a file this short, a thousandth of its length counts as a selection.
constexpr double kVeryShortFile = 0.01;
constexpr double kAtFileStart = 0.0001;

}  // namespace

FractionRange FractionRange::MovedBy(double distance) const {
  if (start + distance < 0.0) return {0.0, Width()};
  if (end + distance > 1.0) return {1.0 - Width(), 1.0};
  return {start + distance, end + distance};
}

void Preview_SetViewSelection(FractionRange selection) {
  gViewSelStart = selection.start;
  gViewSelEnd = selection.end;
}

void Preview_SetSelection(FractionRange selection) {
  gPlaySelStart = selection.start;
  gPlaySelEnd = selection.end;
  Preview_SetViewSelection(selection);
}

bool Selection_IsNonEmpty(FractionRange selection, double length) {
  const double minimum = length > kVeryShortFile ? kMillisecond / length : kMillisecond;
  return selection.end >= selection.start + minimum;
}

FractionRange Selection_FromTimes(double start, double end, double length) {
  if (!(length > 0.0)) return kNoSelection;
  start = std::clamp(start, 0.0, length);
  end = std::clamp(end, 0.0, length);
  if (start > 0.0 && end == 0.0) end = length;  // The end field was left empty.
  if (start > end) std::swap(start, end);

  // The fields show whole milliseconds, so the file's own end reads back a little short.
  if (length - end <= kMillisecond) end = length;
  if (start < kAtFileStart && end == length) return kNoSelection;
  return {start / length, end / length};
}
