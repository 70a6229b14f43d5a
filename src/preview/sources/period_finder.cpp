#include "preview/sources/period_finder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

using Complex = FourierTransform::Complex;

constexpr size_t kMaxLags = 16384;
constexpr size_t kShortestPeriod = 2;
constexpr double kDipThreshold = 0.15;
constexpr double kRefinementStep = 1.0 / 128;
// Below this share of a window's energy, a difference is only the transform's rounding.
constexpr double kRoundingNoise = 1e-12;

// How far from the middle one of three values the parabola through them is lowest.
double OffsetOfMinimum(double before, double middle, double after) {
  const double curve = (before - 2 * middle + after) / 2;
  const double slope = (4 * middle - 3 * before - after) / 2;
  double previous = std::numeric_limits<double>::max();
  for (double at = 0.0; at < 2.0; at += kRefinementStep) {
    const double value = before + at * (at * curve + slope);
    if (value >= previous) return at - kRefinementStep / 2 - 1.0;
    previous = value;
  }
  return 0.0;
}

std::optional<double> FirstDip(std::span<const double> differences) {
  double sum = 0.0;
  double beforeLast = 0.0;
  double last = 1.0;
  for (size_t lag = 1; lag < differences.size(); ++lag) {
    sum += differences[lag];
    const double current = sum > 0.0 ? lag * differences[lag] / sum : 1.0;
    if (lag > kShortestPeriod && last < kDipThreshold && current > last) {
      return (lag - 1) + OffsetOfMinimum(beforeLast, last, current);
    }
    beforeLast = last;
    last = current;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> PeriodFinder::Find(std::span<const double> window) {
  const size_t lags = std::min(window.size() / 2, kMaxLags);
  if (lags < kShortestPeriod) return std::nullopt;
  MeasureDifferences(window.first(2 * lags));
  return FirstDip(differences_);
}

// Leaves in work_[lag] the sum of window[i] x window[i + lag] over the first half of the window.
// Summed directly that takes the square of the window's size, too long for the audio thread.
void PeriodFinder::Correlate(std::span<const double> window) {
  const size_t size = std::bit_ceil(window.size());
  if (transform_.Size() != size) transform_ = FourierTransform(size);

  // One transform serves two real signals: the window, and as the imaginary part its first half.
  work_.assign(size, Complex());
  for (size_t i = 0; i < window.size(); ++i) {
    work_[i] = {window[i], i < window.size() / 2 ? window[i] : 0.0};
  }
  transform_.Apply(work_);

  for (size_t bin = 0; bin <= size / 2; ++bin) {
    const size_t mirror = (size - bin) % size;
    const Complex whole = (work_[bin] + std::conj(work_[mirror])) * 0.5;
    const Complex half = (work_[bin] - std::conj(work_[mirror])) * Complex(0.0, -0.5);
    // The conjugate of the cross spectrum, so that a forward transform inverts it.
    work_[bin] = std::conj(whole) * half / static_cast<double>(size);
    work_[mirror] = std::conj(work_[bin]);
  }
  transform_.Apply(work_);
}

// The sum of (a - b)^2 is the energy of a, plus that of b, minus twice their correlation.
void PeriodFinder::MeasureDifferences(std::span<const double> window) {
  const size_t lags = window.size() / 2;
  const auto energy = [&](size_t i) { return window[i] * window[i]; };
  double headEnergy = 0.0;
  double tailEnergy = 0.0;
  for (size_t i = 0; i < lags; ++i) {
    headEnergy += energy(i);
    tailEnergy += energy(lags + i);
  }
  const double noise = (headEnergy + tailEnergy) * kRoundingNoise;

  Correlate(window);
  differences_.resize(lags);
  double shiftedEnergy = headEnergy;
  for (size_t lag = 0; lag < lags; ++lag) {
    const double difference = headEnergy + shiftedEnergy - 2 * work_[lag].real();
    differences_[lag] = difference > noise ? difference : 0.0;
    shiftedEnergy += energy(lag + lags) - energy(lag);
  }
}
