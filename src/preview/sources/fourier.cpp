/*
 * Computes the transform in place from two tables that the constructor prepares. Apply first puts
 * the values in bit-reversed order, then joins blocks in passes that double the span, so the
 * result ends in natural order.
 */
#include "preview/sources/fourier.h"

#include <numbers>
#include <utility>

FourierTransform::FourierTransform(size_t size) : reversed_(size), roots_(size) {
  // Builds on the half index, whose reversal is already known: for size 8, index 3 gives 4 / 2 + 4
  // = 6, or 011 turned into 110.
  for (size_t i = 1; i < size; ++i) reversed_[i] = reversed_[i / 2] / 2 + (i % 2) * (size / 2);
  for (size_t span = 1; span < size; span *= 2) {
    for (size_t i = 0; i < span; ++i) {
      roots_[span + i] = std::polar(1.0, -std::numbers::pi * i / span);
    }
  }
}

void FourierTransform::Apply(std::span<Complex> values) const {
  const size_t size = Size();
  for (size_t i = 0; i < size; ++i) {
    // The loop meets each pair twice; without the test the second swap would undo the first.
    if (i < reversed_[i]) std::swap(values[i], values[reversed_[i]]);
  }
  for (size_t span = 1; span < size; span *= 2) {
    for (size_t first = 0; first < size; first += 2 * span) {
      for (size_t i = 0; i < span; ++i) {
        Complex& even = values[first + i];
        Complex& odd = values[first + span + i];
        const Complex& root = roots_[span + i];
        // Spelt out, because the library's product checks every result for infinities.
        const Complex turned{odd.real() * root.real() - odd.imag() * root.imag(),
                             odd.real() * root.imag() + odd.imag() * root.real()};
        odd = even - turned;
        even += turned;
      }
    }
  }
}
