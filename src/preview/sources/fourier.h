// The fast Fourier transform, for a size that is a power of two.
#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

class FourierTransform {
 public:
  using Complex = std::complex<double>;

  FourierTransform() = default;
  explicit FourierTransform(size_t size);

  size_t Size() const { return reversed_.size(); }

  // Transforms Size() values in place, forward and without scaling. Allocates nothing.
  void Apply(std::span<Complex> values) const;

 private:
  std::vector<size_t> reversed_;  // Each index with its bits in reverse order.
  std::vector<Complex> roots_;    // From index n on, the n roots for butterflies that span n.
};
