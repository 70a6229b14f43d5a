// How volumes look on a fader and in text.
#pragma once

#include <string>

namespace host {

// The fader position of 0 dB. The top of the fader is about +12 dB and its bottom silence.
inline constexpr int kUnityPosition = 630;

double DecibelsAtPosition(double position);
double PositionOfDecibels(double decibels);

// "-6.02dB", "0.00dB", "+3.00dB" or "-infdB".
std::string VolumeText(double gain);

}  // namespace host
