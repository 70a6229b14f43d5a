#include "preview/peaks/peaks_colours.h"

#include <cmath>

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kBrightFrom = 60000;
constexpr int kReadableDistance = 256;

struct Rgb {
  explicit Rgb(uint32_t colour)
      : red(colour >> 16 & 0xFF), green(colour >> 8 & 0xFF), blue(colour & 0xFF) {}

  int red;
  int green;
  int blue;
};

}  // namespace

uint32_t Peaks_ColourFromWindows(uint32_t colorRef, uint8_t alpha) {
  return uint32_t{alpha} << 24 | (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) |
         (colorRef >> 16 & 0xFF);
}

uint32_t Peaks_ContrastColour(uint32_t colour) {
  const Rgb rgb(colour);
  return 130 * rgb.red + 256 * rgb.green + 50 * rgb.blue > kBrightFrom ? kBlack : kWhite;
}

// The eye tells reds apart best among reddish colours, and blues among the others.
int Peaks_ColourDistance(uint32_t a, uint32_t b) {
  const Rgb first(a);
  const Rgb second(b);
  const double meanRed = (first.red + second.red) / 2.0;
  const auto squared = [](int difference) { return difference * difference; };
  return static_cast<int>(std::sqrt((2 + meanRed / 256) * squared(first.red - second.red) +
                                    4 * squared(first.green - second.green) +
                                    (2 + (255 - meanRed) / 256) * squared(first.blue - second.blue)));
}

uint32_t Peaks_ReadableTextColour(uint32_t background, uint32_t wanted) {
  const bool readable = Peaks_ColourDistance(background, wanted) >= kReadableDistance;
  return readable ? wanted : Peaks_ContrastColour(background);
}
