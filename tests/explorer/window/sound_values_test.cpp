/*
 * Checks the conversions between knob positions, typed text, stored settings and the pitch, rate
 * and gain they stand for. The functions are called directly with tables of cases, so no window is
 * needed.
 */
#include <gtest/gtest.h>

#include "explorer/window/pitch_rate_values.h"
#include "explorer/window/volume_values.h"

namespace {

TEST(Knobs, RateRunsFromAQuarterToFourWithAnExactCentre) {
  const struct {
    int raw;
    const char* text;
  } kCases[] = {{0, "0.250"}, {32766, "1.000"}, {32767, "1.0"}, {32768, "1.0"}, {65535, "4.000"}};
  // The raw range has no exact middle, so 32767 and 32768 both count as the centre and give
  // exactly 1, written "1.0"; a neighbour that merely rounds to 1 shows three decimals.
  for (const auto& [raw, text] : kCases) {
    EXPECT_EQ(Explorer_RateText(Knob_RateAt(Knob_Position(raw))), text) << raw;
  }
  // The scale is logarithmic: halfway between the centre at 1 and the end at 4 lies 2.
  EXPECT_EQ(Knob_PositionOfRate(2.0), 0.75);
  EXPECT_EQ(Knob_PositionOfRate(0.1), 0.0);
}

TEST(Knobs, PitchKeepsWhatIsFinerThanTheStep) {
  const struct {
    KnobRange range;
    KnobStep step;
    double pitch;
    double turnedTo;
    const char* text;
  } kCases[] = {
      {KnobRange::Six, KnobStep::Continuous, 2.37, 4.9, "4.90"},
      {KnobRange::Six, KnobStep::Semitones, 2.37, 4.9, "5.37"},
      {KnobRange::Twelve, KnobStep::Semitones, -2.37, -9.1, "-9.37"},
      {KnobRange::Two, KnobStep::QuarterTones, 0.62, 1.4, "1.62"},
      {KnobRange::Six, KnobStep::Cents, 2.37, 4.9, "2.38"},
      {KnobRange::Six, KnobStep::Cents, 2.37, -4.9, "2.36"},
      {KnobRange::Two, KnobStep::Continuous, 0.0, 7.0, "2.00"},
  };
  // The part of the old pitch below the step is carried over: 4.9 snaps to 5 semitones, and the
  // 0.37 of 2.37 makes it 5.37. With Cents the same turn adds just 0.01.
  for (const auto& [range, step, pitch, turnedTo, text] : kCases) {
    const double position = Knob_PositionOfPitch(turnedTo, range);
    EXPECT_EQ(Explorer_PitchText(Knob_PitchAt(position, range, step, pitch)), text);
  }
  EXPECT_EQ(Knob_SnapPitch(1.234, KnobStep::Cents), 1.23);
  EXPECT_EQ(Knob_SnapPitch(-1.3, KnobStep::QuarterTones), -1.5);
  EXPECT_EQ(Knob_SnapPitch(1.234, KnobStep::Continuous), 1.234);
}

TEST(Knobs, ShiftGivesThePreviousStepOrElseAnotherOne) {
  Flags<PitchShift> flags;
  const auto choose = [&](KnobStep step) {
    // The step must be remembered before the new one overwrites it.
    Knob_RememberStep(flags);
    flags.SetField(step);
    return Knob_ActiveStep(flags, /*alternate=*/true);
  };
  EXPECT_EQ(choose(KnobStep::Continuous), KnobStep::Semitones);
  EXPECT_EQ(choose(KnobStep::Cents), KnobStep::Continuous);
  EXPECT_EQ(choose(KnobStep::Semitones), KnobStep::Cents);
  EXPECT_EQ(flags.Bits(), 0x62);
  // Choosing the same step again leaves no different previous one, so another step has to stand
  // in.
  EXPECT_EQ(choose(KnobStep::Semitones), KnobStep::Continuous);
  EXPECT_EQ(Knob_ActiveStep(flags, /*alternate=*/false), KnobStep::Semitones);
}

TEST(PitchCommands, BothRunsOfIdsGiveTheirSemitones) {
  // The run from 42227 has an id for 0 in its middle. The one from 42138 has none, and steps from
  // -1 at 42149 to 1 at 42150.
  const std::pair<int, std::optional<int>> kCases[] = {
      {42227, -12}, {42239, 0},  {42251, 12}, {42138, -12},          {42149, -1},
      {42150, 1},   {42161, 12}, {42193, 0},  {42162, std::nullopt},
  };
  for (const auto& [id, semitones] : kCases) {
    EXPECT_EQ(Explorer_PitchOfCommand(static_cast<Command>(id)), semitones) << id;
  }
}

TEST(TypedValues, NonsenseGivesSomethingPlayable) {
  const std::pair<const char*, double> kRates[] = {{"1.5", 1.5}, {"0", 1.0},    {"nan", 1.0},
                                                   {"10", 4.0},  {"0.05", 0.1}, {"-2", 0.1}};
  for (const auto& [text, rate] : kRates) EXPECT_EQ(Explorer_ParseRate(text), rate) << text;
  EXPECT_EQ(Explorer_ParsePitch("inf"), 0.0);
  EXPECT_EQ(Explorer_ParsePitch("-1e300"), -1000.0);

  for (const char* silence : {"", "-inf", "Inf"}) EXPECT_EQ(Explorer_ParseGain(silence), 0.0);
  EXPECT_EQ(Explorer_ParseGain("loud"), 1.0);
  // A finite but excessive gain is refused, unlike text that is no number, which gives 1.
  EXPECT_EQ(Explorer_ParseGain("1e9"), std::nullopt);
}

TEST(VolumeSetting, TruncatesAndSaturates) {
  // -6 dB is a gain of 0.50119, times 4096 is 2052.9, cut to 2052. 120 dB is a million, whose
  // product exceeds 32 bits.
  EXPECT_EQ(Explorer_SettingOfGain(*Explorer_ParseGain("-6")), 2052);
  EXPECT_EQ(Explorer_SettingOfGain(*Explorer_ParseGain("120")), INT32_MAX);
  EXPECT_EQ(Explorer_GainOfSetting(2048), 0.5);
}

}  // namespace
