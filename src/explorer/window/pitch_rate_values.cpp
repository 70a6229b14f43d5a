/*
 * Converts pitch and rate between values, knob positions and field texts, and works out what a
 * knob turn does in each step mode. Pitch is linear in the knob position and rate is exponential,
 * both with their neutral value at the centre. The functions keep no state; the present and the
 * previous step live in the flags that the caller passes.
 */
#include "explorer/window/pitch_rate_values.h"

#include <algorithm>
#include <cmath>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "host_api/messages.h"

namespace {

// The knob spans rates from 0.25 at its left end to 4.0 at its right.
constexpr double kRateKnobOctaves = 4.0;
// A typed rate may go below the knob's 0.25; the knob then rests at its left end.
constexpr double kMinRate = 0.1;
constexpr double kMaxRate = 4.0;
// Far beyond anything audible, but still a finite frequency ratio and a valid int.
constexpr double kMaxPitch = 1000.0;
// The previous step is stored as the same number as the present one, five bits higher in the
// flags.
constexpr int kPreviousStepShift = 5;

// The knob's whole turn, from its left end to its right, for each of its ranges.
constexpr double kSemitonesAcrossTwo = 4.0;
constexpr double kSemitonesAcrossSix = 12.0;
constexpr double kSemitonesAcrossTwelve = 24.0;

// What the knob's steps snap to, in steps per semitone.
constexpr double kQuarterTones = 2.0;
constexpr double kSemitones = 1.0;
constexpr double kCents = 100.0;

// Any range other than Two and Twelve counts as Six.
double SemitonesAcross(KnobRange range) {
  if (range == KnobRange::Two) return kSemitonesAcrossTwo;
  return range == KnobRange::Twelve ? kSemitonesAcrossTwelve : kSemitonesAcrossSix;
}

// Halves round upwards: in whole semitones 2.5 gives 3 and -2.5 gives -2.
double Nearest(double pitch, double stepsPerSemitone) {
  return std::floor(pitch * stepsPerSemitone + 0.5) / stepsPerSemitone;
}

// Truncation goes towards zero, so the remainder keeps the sign of the pitch: -1.3 leaves -0.3 in
// whole semitones.
double Remainder(double pitch, double stepsPerSemitone) {
  return pitch - std::trunc(pitch * stepsPerSemitone) / stepsPerSemitone;
}

}  // namespace

double Knob_Position(int raw) {
  // Doubling the raw value avoids halving an odd maximum, whose exact centre no integer could hit.
  if (std::abs(2 * raw - kKnobMaxPosition) <= 1) return kKnobCentrePosition;
  return static_cast<double>(raw) / kKnobMaxPosition;
}

// With twelve semitones across, a pitch of 3 gives 3 / 12 + 0.5 = 0.75. A pitch outside the range
// rests at an end.
double Knob_PositionOfPitch(double pitch, KnobRange range) {
  return std::clamp(pitch / SemitonesAcross(range) + kKnobCentrePosition, 0.0, 1.0);
}

// The rate must be above 0 for the logarithm. A rate of 2.0 gives 1 / 4 + 0.5 = 0.75.
double Knob_PositionOfRate(double rate) {
  return std::clamp(std::log2(rate) / kRateKnobOctaves + kKnobCentrePosition, 0.0, 1.0);
}

double Knob_RateAt(double position) {
  return std::exp2(kRateKnobOctaves * (position - kKnobCentrePosition));
}

double Knob_PitchAt(double position, KnobRange range, KnobStep step, double pitch) {
  const double target = (position - kKnobCentrePosition) * SemitonesAcross(range);
  switch (step) {
    case KnobStep::QuarterTones:
      return Nearest(target, kQuarterTones) + Remainder(pitch, kQuarterTones);
    case KnobStep::Semitones:
      // At position 0.75 with twelve semitones across, the target is 3; an old pitch of 1.25 then
      // becomes 3.25.
      return Nearest(target, kSemitones) + Remainder(pitch, kSemitones);
    case KnobStep::Cents:
      // Only the direction of the turn counts here, not its distance.
      return target > pitch ? pitch + kCent : pitch - kCent;
    default:
      return target;
  }
}

KnobStep Knob_ActiveStep(Flags<PitchShift> flags, bool alternate) {
  const auto step = flags.Field<KnobStep>();
  if (!alternate) return step;
  const auto previous =
      static_cast<KnobStep>(Id(flags.Field<PreviousKnobStep>()) >> kPreviousStepShift);
  // When the remembered step equals the present one it offers no alternative, so Semitones stands
  // in for Continuous, and Continuous for the rest.
  if (previous != step) return previous;
  return step == KnobStep::Continuous ? KnobStep::Semitones : KnobStep::Continuous;
}

void Knob_RememberStep(Flags<PitchShift>& flags) {
  flags.SetField(static_cast<PreviousKnobStep>(Id(flags.Field<KnobStep>()) << kPreviousStepShift));
}

double Knob_SnapPitch(double pitch, KnobStep step) {
  switch (step) {
    case KnobStep::QuarterTones:
      return Nearest(pitch, kQuarterTones);
    case KnobStep::Semitones:
      return Nearest(pitch, kSemitones);
    case KnobStep::Cents:
      return Nearest(pitch, kCents);
    default:
      return pitch;
  }
}

std::optional<int> Explorer_PitchOfCommand(Command command) {
  if (command == Command::ResetPitchAlias) return 0;
  // Relies on the ids rising by one per semitone around ResetPitch.
  if (kSetPitchCommands.Contains(command)) return Id(command) - Id(Command::ResetPitch);
  if (const auto index = kSetPitchAliasCommands.IndexOf(command)) {
    // A run of four ids would give -2, -1, 0 and 1 here, and then -2, -1, 1 and 2.
    const int semitones = *index - kSetPitchAliasCommands.Count() / 2;
    return semitones < 0 ? semitones : semitones + 1;  // This run has no id for 0.
  }
  return std::nullopt;
}

std::string Explorer_PitchText(double pitch) {
  return Format("%.2f", pitch);
}

std::string Explorer_RateText(double rate) {
  return rate == 1.0 ? "1.0" : Format("%.3f", rate);
}

double Explorer_ParsePitch(std::string_view text) {
  return std::clamp(ParseDouble(text), -kMaxPitch, kMaxPitch);
}

double Explorer_ParseRate(std::string_view text) {
  const double rate = ParseDouble(text);
  // A rate of 0 counts as normal speed, not as the slowest one. Other values are clamped, so -2
  // gives 0.1 and 9 gives 4.0.
  return rate == 0.0 ? 1.0 : std::clamp(rate, kMinRate, kMaxRate);
}
