// Positions and lengths as the user reads and types them.
#pragma once

#include <string>
#include <string_view>

#include "library/library_needs.h"

// The tempo at which beats count when a file has none of its own.
inline constexpr double kDefaultTempo = 120.0;

enum class TimeMode {
  Time = 0,   // "1:02.500", "1:00:02.500"
  Beats = 2,  // "14.5000", or bars and beats as in "3.2.50"
};

// Beats count at `tempo`, or at 120 beats per minute when that is not above 0.
std::string MediaInfo_FormatLength(double seconds, TimeMode mode,
                                   double tempo = Explorer_PreviewTempo());
// Seconds; 0 for a text that is no time. `mode` only decides where the text could be either.
double MediaInfo_ParseTimeText(std::string_view text, TimeMode mode,
                               double tempo = Explorer_PreviewTempo());

// The time mode alone, which needs no tempo.
std::string MediaInfo_FormatTime(double seconds);
