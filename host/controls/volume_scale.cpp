/*
 * Converts between fader positions and decibels along a cubic curve, and writes a gain as text;
 * the two conversions are inverse within the fader's range. Half of the unity position, 315, gives
 * 60 * log10(0.5), about -18.06 dB.
 */
#include "host/controls/volume_scale.h"

#include <algorithm>
#include <cmath>

#include "foundation/decibels.h"
#include "foundation/format.h"
#include "host_api/messages.h"

namespace host {
namespace {

// The gain is the cube of the position.
constexpr double kDecibelsPerDecade = 60.0;

}  // namespace

double DecibelsAtPosition(double position) {
  if (position <= 0) return kSilenceDB;
  return std::max(kSilenceDB, kDecibelsPerDecade * std::log10(position / kUnityPosition));
}

double PositionOfDecibels(double decibels) {
  // Written as a negation so that NaN also ends at position 0.
  if (!(decibels > kSilenceDB)) return 0;
  return std::min<double>(kFaderMaxPosition,
                          kUnityPosition * std::pow(10.0, decibels / kDecibelsPerDecade));
}

std::string VolumeText(double gain) {
  // Rounding comes before the comparisons, so a gain of 0.9999 reads "0.00dB" and not "-0.00dB".
  const double rounded = std::round(YVK_AmplitudeToDB(gain) * 100) / 100;
  if (rounded <= kSilenceDB) return "-infdB";
  return rounded == 0 ? "0.00dB" : Format("%+.2fdB", rounded);
}

}  // namespace host
