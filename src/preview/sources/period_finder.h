// Finds the period of a window of samples. The first half of the window is compared with itself at
// every lag; the period is the first deep dip of that difference, each value taken relative to the
// mean of those before it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "preview/sources/fourier.h"

class PeriodFinder {
 public:
  // In samples, with a fraction; none for silence and noise. Allocates only when the size of the
  // window has changed.
  std::optional<double> Find(std::span<const double> window);

 private:
  void Correlate(std::span<const double> window);
  void MeasureDifferences(std::span<const double> window);

  FourierTransform transform_;
  std::vector<FourierTransform::Complex> work_;
  std::vector<double> differences_;  // The sum of squared differences at each lag.
};
