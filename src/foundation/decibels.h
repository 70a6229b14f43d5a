// Levels in decibels.
#pragma once

#include <algorithm>
#include <cmath>

// The level that stands for silence.
inline constexpr double kSilenceDB = -150.0;

// 20 log10(amplitude), never below kSilenceDB.
inline double YVK_AmplitudeToDB(double amplitude) {
  constexpr double kSmallestAmplitude = 0x1p-25;
  constexpr double kDecibelsPerNeper = 8.685889638065037;
  if (amplitude < kSmallestAmplitude) return kSilenceDB;
  return std::max(kSilenceDB, std::log(amplitude) * kDecibelsPerNeper);
}

// The amplitude, or linear gain, of a level: 10^(decibels / 20).
inline double YVK_DBToAmplitude(double decibels) {
  constexpr double kDecibelsPerDecade = 20.0;
  return std::pow(10.0, decibels / kDecibelsPerDecade);
}
