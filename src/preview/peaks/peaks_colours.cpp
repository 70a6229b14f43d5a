#include "preview/peaks/peaks_colours.h"

#include <cmath>

namespace {

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
// How much red, green and blue each add to how bright a colour looks.
constexpr int kRedWeight = 130;
constexpr int kGreenWeight = 256;
constexpr int kBlueWeight = 50;
constexpr int kBrightFrom = 60000;
constexpr int kReadableDistance = 256;

struct Rgb {
  explicit Rgb(Argb colour)
      : red(colour >> 16 & 0xFF), green(colour >> 8 & 0xFF), blue(colour & 0xFF) {}

  int red;
  int green;
  int blue;
};

}  // namespace

Argb Peaks_ContrastColour(Argb colour) {
  const Rgb rgb(colour);
  const int brightness = kRedWeight * rgb.red + kGreenWeight * rgb.green + kBlueWeight * rgb.blue;
  return brightness > kBrightFrom ? kBlack : kWhite;
}

// The eye tells reds apart best among reddish colours, and blues among the others.
int Peaks_ColourDistance(Argb a, Argb b) {
  const Rgb first(a);
  const Rgb second(b);
  const double meanRed = (first.red + second.red) / 2.0;
  const auto squared = [](int difference) { return difference * difference; };
  return static_cast<int>(
      std::sqrt((2 + meanRed / 256) * squared(first.red - second.red) +
                4 * squared(first.green - second.green) +
                (2 + (255 - meanRed) / 256) * squared(first.blue - second.blue)));
}

Argb Peaks_ReadableTextColour(Argb background, Argb wanted) {
  const bool readable = Peaks_ColourDistance(background, wanted) >= kReadableDistance;
  return readable ? wanted : Peaks_ContrastColour(background);
}
