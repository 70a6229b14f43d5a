// Pitch and rate between their three forms: a value, a knob's position from 0 to 1, and a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host_api/commands.h"
#include "preview/preview_options.h"

inline constexpr double kKnobCentrePosition = 0.5;
inline constexpr double kCent = 0.01;

// `raw` is what the host's knob reports. The two values nearest the centre count as the centre.
double Knob_Position(int raw);

double Knob_PositionOfPitch(double pitch, KnobRange range);
double Knob_PositionOfRate(double rate);
double Knob_RateAt(double position);
// The pitch after a turn of the knob. Whatever is finer than `step` stays as it was in `pitch`.
double Knob_PitchAt(double position, KnobRange range, KnobStep step, double pitch);

// The step of a turn. `alternate` asks for the one chosen before the present one.
KnobStep Knob_ActiveStep(Flags<PitchShift> flags, bool alternate);
// Call before another step is chosen.
void Knob_RememberStep(Flags<PitchShift>& flags);
double Knob_SnapPitch(double pitch, KnobStep step);

// The semitones of a command that sets the pitch to a whole number.
std::optional<int> Explorer_PitchOfCommand(Command command);

std::string Explorer_PitchText(double pitch);
std::string Explorer_RateText(double rate);
// Whatever is typed gives a value that can be played.
double Explorer_ParsePitch(std::string_view text);
double Explorer_ParseRate(std::string_view text);
