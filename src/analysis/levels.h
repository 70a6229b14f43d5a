// Conversions between mean squares, levels in dB or LUFS, and linear gains.
#pragma once

#include <cmath>

#include "foundation/decibels.h"

// The level of silence, and of whatever could not be measured.
inline constexpr double kNoLevel = kSilenceDB;

// Windows below this level are never counted in a gated measurement.
inline constexpr double kAbsoluteGate = -70.0;

// Keeps a signal scaled to a limit just under it, whatever the rounding.
inline constexpr double kSafetyMargin = 0.999999;

// What ITU-R BS.1770 adds to the level of a K-weighted signal, so that a 1 kHz tone reads as its
// RMS level.
inline constexpr double kLoudnessOffset = -0.691;

// The loudness of a K-weighted mean square, after ITU-R BS.1770.
inline double LoudnessOfEnergy(double meanSquare) {
  return 10.0 * std::log10(meanSquare) + kLoudnessOffset;
}

// Like LoudnessOfEnergy, but kNoLevel below -144 LUFS.
inline double WeightedLevel(double meanSquare) {
  static const double kFloor = std::pow(10.0, -14.3309);
  return meanSquare < kFloor ? kNoLevel : LoudnessOfEnergy(meanSquare);
}

// The RMS level in dB; kNoLevel below -144 dB.
inline double UnweightedLevel(double meanSquare) {
  static const double kFloor = std::pow(10.0, -14.4);
  return meanSquare < kFloor ? kNoLevel : YVK_AmplitudeToDB(std::sqrt(meanSquare));
}
