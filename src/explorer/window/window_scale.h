// Lengths at 96 dots per inch, and the pixels they take in a window.
#pragma once

#include <algorithm>
#include <cstdint>

#include "host_api/raster.h"

// `length` x `to` / `from`, truncated. Stored lengths can be anything, so the result saturates.
constexpr int Explorer_Rescale(int length, int from, int to) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{length} * to / from, INT32_MIN, INT32_MAX));
}

struct WindowScale {
  constexpr int ToPixels(int length) const { return Explorer_Rescale(length, kUnitScale, factor); }
  constexpr int FromPixels(int pixels) const {
    return Explorer_Rescale(pixels, factor, kUnitScale);
  }
  // The length that ToPixels makes these pixels of, so that a length read back and stored again
  // does not shrink at scales such as 120 dpi.
  constexpr int LengthOf(int pixels) const {
    return Explorer_Rescale(pixels, factor, kUnitScale) +
           (int64_t{pixels} * kUnitScale % factor > 0 ? 1 : 0);
  }

  int factor = kUnitScale;  // Above 0.
};
