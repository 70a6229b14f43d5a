/*
 * Estimates the signal between samples by weighting the last 32 with a shared table of
 * coefficients. The table has to be built before the first push; while it is all zeros, only the
 * samples themselves count.
 */
#include "analysis/true_peak.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "analysis/sample_block.h"

namespace {

constexpr int kOversampling = 4;
// This is index 16 of 32, with the 15 newer samples after it.
constexpr int kCentreTap = kTruePeakTaps - 1 - kTruePeakDelay;
constexpr int kHalfwayRow = 1;

using Taps = std::span<const float, kTruePeakTaps>;
using Row = std::array<float, kTruePeakTaps>;

// Row r interpolates (r + 1) / 4 of a sample before the centre tap.
alignas(16) std::array<Row, kOversampling - 1> gTruePeakTable;

double HammingWindowedSinc(double position) {
  // The table's positions lie a quarter, half or three quarters past a tap, so the angle is never
  // zero and the division holds.
  const double angle = std::numbers::pi * (position - kCentreTap);
  const double window = 0.53836 - 0.46164 * std::cos(position * std::numbers::pi / kCentreTap);
  return window * std::sin(angle) / angle;
}

using Quad = float __attribute__((vector_size(4 * sizeof(float))));

Quad QuadAt(Taps values, int index) {
  Quad quad;
  // Copying allows any alignment, which the history needs because its window starts at a different
  // sample on each push.
  std::memcpy(&quad, &values[index], sizeof quad);
  return quad;
}

float DotProduct(Taps left, Taps right) {
  Quad sum{};
#pragma GCC unroll 8
  for (int tap = 0; tap < kTruePeakTaps; tap += 4) sum += QuadAt(left, tap) * QuadAt(right, tap);
  return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

}  // namespace

void Loudness_InitTruePeakTable() {
  // This coefficient is not zero once built, so it doubles as the mark that the table is ready.
  if (gTruePeakTable[0][kCentreTap] != 0.0f) return;
  for (size_t row = 0; row < gTruePeakTable.size(); ++row) {
    for (int tap = 0; tap < kTruePeakTaps; ++tap) {
      const double position = tap + (row + 1.0) / kOversampling;
      gTruePeakTable[row][tap] = static_cast<float>(HammingWindowedSinc(position));
    }
  }
}

double Loudness_TruePeakPush(TruePeakHistory& history, double sample, bool fourTimes) {
  sample = UsableSample(sample);
  const Taps samples = history.Push(static_cast<float>(sample));
  // The history holds floats. What the newest sample lost in conversion is added back in double
  // precision, weighted by the last tap.
  const double lostInRounding = sample - samples.back();
  const auto magnitudeAt = [&](const Row& row) {
    return std::abs(DotProduct(row, samples) + row.back() * lostInRounding);
  };

  double peak = std::abs(samples[kCentreTap]);
  // Two-times oversampling needs only the point halfway between samples.
  if (!fourTimes) return std::max(peak, magnitudeAt(gTruePeakTable[kHalfwayRow]));
  for (const Row& row : gTruePeakTable) peak = std::max(peak, magnitudeAt(row));
  return peak;
}
