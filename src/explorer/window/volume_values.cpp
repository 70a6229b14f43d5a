/*
 * Converts the preview's gain from typed decibels, and to and from the whole number kept in the
 * settings.
 */
#include "explorer/window/volume_values.h"

#include <algorithm>
#include <cmath>

#include "foundation/decibels.h"
#include "foundation/number_text.h"

std::optional<double> Explorer_ParseGain(std::string_view text) {
  // Looking at two characters finds the "i" of both "inf" and "-inf".
  if (text.empty() || text.substr(0, 2).find_first_of("iI") != text.npos) return 0.0;
  const double gain = YVK_DBToAmplitude(ParseDouble(text));
  return std::isfinite(gain) ? std::optional(gain) : std::nullopt;
}

double Explorer_GainOfSetting(int32_t setting) {
  return static_cast<uint32_t>(setting) / double{kUnityVolumeSetting};
}

int32_t Explorer_SettingOfGain(double gain) {
  // A gain of 0.5 becomes 2048, and fractions are cut off. The clamp keeps the conversion within
  // int32_t: gains from 524288 up all give INT32_MAX.
  return static_cast<int32_t>(std::clamp(gain * kUnityVolumeSetting, 0.0, double{INT32_MAX}));
}
