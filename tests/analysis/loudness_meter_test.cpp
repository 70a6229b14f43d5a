/*
 * Holds the loudness meter to fixed readings for tones of known level, length and channel layout.
 * Signals reach the meter block by block together with the kind of measurement and its settings,
 * and the readings are taken afterwards without finishing unless a test says so. Many expected
 * values include the meter's small deviation from a standard meter, so they pin down its present
 * behaviour and not just the nominal level. Other tests cover gating, resets, merging, unusable
 * input and the bounded history.
 */
#include "analysis/loudness_meter.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/analysis/signals.h"

namespace {

using Kind = LoudnessMeterKind;

void Feed(LoudnessMeter& meter, const Signal& signal, Kind kind, MeterSettings settings = {}) {
  signal.ForEachBlock([&](const SampleBlock& block) { meter.AnalyzeBlock(block, kind, settings); });
}

LoudnessMeter Measure(const Signal& signal, Kind kind = Kind::Integrated) {
  LoudnessMeter meter;
  Feed(meter, signal, kind);
  return meter;
}

TEST(LoudnessMeter, KeepsTheValuesThatDatabasesHold) {
  // Marks a channel that is silent.
  constexpr double kOff = kNoLevel;
  const struct {
    const char* name;
    int channels;
    double seconds;
    // One level for each channel, or a single one that serves them all.
    std::vector<double> levels;
    double expected;
  } cases[] = {
      {"full scale", 2, 5, {0}, -0.14},
      {"one channel of two", 2, 5, {0, kOff}, -3.15},
      {"mono", 1, 5, {0}, -3.15},
      {"shorter than a window", 2, 0.1, {-23}, -31.06},
      {"one second", 2, 1, {-23}, -23.79},
      {"5.0 has no weights", 5, 20, {-28, -28, -24, -30, -30}, -23.43},
      {"5.1 drops the LFE", 6, 20, {-28, -28, -24, 0, -30, -30}, -22.57},
      {"only the LFE", 6, 1, {kOff, kOff, kOff, 0, kOff, kOff}, kNoLevel},
      {"a surround channel counts 3 dB more", 6, 5, {kOff, kOff, kOff, kOff, 0, kOff}, -0.14},
      {"quad has no weights", 4, 5, {0}, 2.87},
      {"silence", 2, 1, {kOff}, kNoLevel},
      {"below the gate", 2, 1, {-71}, kNoLevel},
  };
  for (const auto& c : cases) {
    const Signal signal = Signal{c.channels}.Tone(c.seconds, c.levels);
    EXPECT_NEAR(Measure(signal).IntegratedLoudness(), c.expected, 0.01) << c.name;
  }
}

// Steady stereo tones, each a level in dBFS for some seconds, in pieces that fit in memory.
double MeasureTones(const std::vector<std::pair<double, double>>& tones) {
  // Also limits the memory needed: 60 seconds are fed as twelve pieces.
  constexpr double kPieceSeconds = 5.0;  // A whole number of periods, so the phase runs on.
  LoudnessMeter meter;
  for (const auto& [seconds, level] : tones) {
    // The last piece takes what is left, so 20.1 seconds become four full pieces and one of 0.1.
    for (double left = seconds; left > 0.0; left -= kPieceSeconds) {
      Feed(meter, Signal{}.Tone(std::min(left, kPieceSeconds), {level}), Kind::Integrated);
    }
  }
  return meter.IntegratedLoudness();
}

TEST(LoudnessMeter, PassesTheStandardsTestCases) {
  // Each reads -23 or -33 LUFS on a standard meter, give or take 0.1 LU.
  const struct {
    std::vector<std::pair<double, double>> tones;
    double expected;
  } cases[] = {
      {{{20, -23}}, -23.03},
      {{{20, -33}}, -33.03},
      {{{10, -36}, {60, -23}, {10, -36}}, -23.02},
      {{{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}}, -23.02},
      {{{20, -26}, {20.1, -20}, {20, -26}}, -22.99},
  };
  for (const auto& c : cases) EXPECT_NEAR(MeasureTones(c.tones), c.expected, 0.01);
}

TEST(LoudnessMeter, ReadsShortSteadySoundsLow) {
  const std::pair<double, double> cases[] = {
      {0.3, -26.91}, {0.4, -25.74}, {2, -23.37}, {5, -23.14}, {10, -23.07},
  };
  for (const auto& [seconds, expected] : cases) {
    EXPECT_NEAR(MeasureTones({{seconds, -23}}), expected, 0.01) << seconds;
  }
}

TEST(LoudnessMeter, GatesQuietPassages) {
  // The absolute gate drops the part at -72 and the relative gate the part at -36, which leaves
  // the reading of the last part.
  LoudnessMeter meter = Measure(Signal{}.Tone(5, {-72}).Tone(5, {-36}).Tone(30, {-23}));
  EXPECT_NEAR(meter.GetValue(), -23.02, 0.02);
  // The parts that pass the absolute gate average about -23.65 by energy, and the relative gate
  // lies 10 below that.
  EXPECT_NEAR(meter.RelativeGate(), -33.65, 0.05);

  // Raised by 10 dB the first half would pass the absolute gate and pull the relative one down.
  LoudnessMeter quiet = Measure(Signal{}.Tone(30, {-75}).Tone(5, {-68}).Tone(5, {-54}));
  // The parts at -68 and -54 average about -57, which puts the relative gate near -67 and excludes
  // the one at -68.
  EXPECT_NEAR(quiet.IntegratedLoudness(), -54.1, 0.2);
  // With 10 dB added, -75 counts as -65 and passes the absolute gate. The average falls, the
  // relative gate with it, and the part at -68 now counts. The result is still given on the scale
  // without the gain.
  EXPECT_NEAR(quiet.IntegratedLoudness(10.0), -56.9, 0.2);
}

TEST(LoudnessMeter, GivesEachKindItsFinalValue) {
  // One loud second among eight quiet ones separates the kinds: a short window reads the loud
  // second alone, a long one mixes it with its surroundings.
  const Signal signal = Signal{1, 44100}.Tone(4, {-20}).Tone(1, {-10}).Tone(4, {-20});
  const std::pair<Kind, double> cases[] = {
      {Kind::Rms, -13.01},       {Kind::StereoRms, -13.01}, {static_cast<Kind>(12), -13.01},
      {Kind::SlowRms, -16.99},   {Kind::MeanRms, -20.05},   {Kind::Momentary, -13.0},
      {Kind::ShortTerm, -16.98}, {Kind::RmsRange, 6.1},
  };
  // For MeanRms the energies average to (8 × 0.01 + 0.1) / 9 = 0.02, or -17 dB, and a sine's RMS
  // lies 3.01 dB below its peak, which gives -20.
  for (const auto& [kind, expected] : cases) {
    EXPECT_NEAR(Measure(signal, kind).GetValue(), expected, 0.02) << static_cast<int>(kind);
  }
}

TEST(LoudnessMeter, MeasuresTwoChannelsApartWithTheirGains) {
  LoudnessMeter meter;
  // The third channel is at full scale and must not leak in. The second is at -20 dB with a gain
  // of 0.1, another -20 dB, and with 3.01 dB between peak and RMS it reads -43.01.
  Feed(meter, Signal{3}.Tone(0.2, {-10, -20, 0}), Kind::StereoRms, {0.1, {1.0, 0.1}});
  EXPECT_NEAR(meter.GetSecondValue(), -43.01, 0.01);
  EXPECT_NEAR(meter.GetValue(), -13.01, 0.01);

  // This reset clears the current level and keeps the maximum, while the one with true clears
  // both.
  meter.RequestReset(false);
  EXPECT_EQ(meter.GetSecondLevels().current, kNoLevel);
  EXPECT_NEAR(meter.GetSecondLevels().maximum, -43.01, 0.01);
  meter.RequestReset(true);
  EXPECT_EQ(meter.GetLevels().maximum, kNoLevel);
}

TEST(LoudnessMeter, NeedsTwentyFullWindowsForARange) {
  // The two lengths fit a window of 3 seconds that moves by 50 ms: 20 windows take 3 + 19 × 0.05 =
  // 3.95 seconds, so 3.9 seconds are one window short.
  EXPECT_EQ(Measure(Signal{}.Tone(3.9, {-22.95}), Kind::Range).GetValue(), kNoLevel);

  LoudnessMeter meter = Measure(Signal{}.Tone(3.95, {-22.95}), Kind::Range);
  meter.GetSecondValue();  // Must not make the next reading stale.
  ASSERT_TRUE(meter.GetRange());
  EXPECT_NEAR(meter.GetRange()->low, -23.0, 1e-9);
  // A steady tone has no spread, so its range is 0 and not missing.
  EXPECT_EQ(meter.GetValue(), 0.0);
}

TEST(LoudnessMeter, ReportsNothingAtAbsurdRates) {
  // The signal lasts two seconds at each rate, so it is the rate and not the length that leaves
  // the meter without a reading.
  for (const int rate : {1, 2, 30, 2000, 3300}) {
    const Signal signal{1, rate, std::vector<double>(2 * rate, 0.5)};
    EXPECT_EQ(Measure(signal).GetValue(), kNoLevel) << rate;
  }
  LoudnessMeter meter;
  // A window of a microsecond is shorter than one sample.
  Feed(meter, Signal{}.Tone(0.1, {0}), Kind::Rms, {.windowSeconds = 1e-6});
  EXPECT_EQ(meter.GetValue(), kNoLevel);
}

TEST(LoudnessMeter, RecoversFromSamplesThatAreNotNumbers) {
  Signal signal = Signal{}.Tone(5, {0});
  // The three bad values stand apart from one another, and the readings must stay those of the
  // tone without them.
  signal.samples[1000] = std::numeric_limits<double>::quiet_NaN();
  signal.samples[2001] = -std::numeric_limits<double>::infinity();
  signal.samples[3000] = 1e300;
  EXPECT_NEAR(Measure(signal).GetValue(), -0.14, 0.01);
  EXPECT_NEAR(Measure(signal, Kind::Rms).GetValue(), 0.0, 0.01);
  // The same samples still give the tone's own peak of 1.0.
  EXPECT_EQ(LargestMagnitude(signal.samples), 1.0);
}

TEST(LoudnessMeter, KeepsItsStatisticsAcrossFormatsButNotAcrossKinds) {
  LoudnessMeter meter = Measure(Signal{}.Tone(2, {-20}));
  // Another sample rate keeps what was gathered so far: the maximum still comes from the first
  // signal and the result lies between the two levels.
  Feed(meter, Signal{2, 44100}.Tone(2, {-26}), Kind::Integrated);
  EXPECT_NEAR(meter.GetLevels().maximum, -20.0, 0.05);
  EXPECT_NEAR(meter.GetValue(), -22.4, 0.1);

  // Another kind starts afresh, so just the new tone counts.
  Feed(meter, Signal{}.Tone(1, {-30}), Kind::Momentary);
  EXPECT_NEAR(meter.GetValue(), -30.0, 0.05);
}

TEST(LoudnessMeter, MergesWithAGain) {
  LoudnessMeter source = Measure(Signal{}.Tone(2, {-30}));
  const double loudness = source.GetValue();

  LoudnessMeter merged;
  // Merging silence must leave the meter empty, and the gain must not turn no level into a number.
  ASSERT_TRUE(merged.MergeFrom(Measure(Signal{}.Tone(1, {kNoLevel})), 6.0));
  EXPECT_EQ(merged.GetLevels().maximum, kNoLevel);
  EXPECT_EQ(merged.GetValue(), kNoLevel);

  ASSERT_TRUE(merged.MergeFrom(source, 6.0));
  EXPECT_NEAR(merged.GetValue(), loudness + 6.0, 0.001);
  // A meter of another kind is refused, and the maximum stays at -30 + 6.
  EXPECT_FALSE(merged.MergeFrom(Measure(Signal{}.Tone(1, {0}), Kind::Momentary), 0.0));
  EXPECT_NEAR(merged.GetLevels().maximum, -24.0, 0.05);
}

TEST(LoudnessMeter, FinishingKeepsTheResultAndABoundedHistory) {
  LoudnessMeter meter(true);
  // 1025 windows: the history is halved once, and the last window starts a group.
  Feed(meter, Signal{1, 8000}.Tone(25.6, {-30}).Tone(0.025, {0}), Kind::Rms);
  meter.Finish();
  const double result = meter.GetValue();
  ASSERT_EQ(meter.LevelHistory().Values().size(), 513u);
  EXPECT_NEAR(meter.LevelHistory().Values()[511], -33.01, 0.01);
  // The loud window's group is incomplete, so its entry depends on the call to Finish.
  EXPECT_FLOAT_EQ(meter.LevelHistory().Values()[512], result);

  // After finishing, further input no longer changes the result.
  Feed(meter, Signal{1, 8000}.Tone(1, {0}), Kind::Rms);
  EXPECT_EQ(meter.GetValue(), result);
}

}  // namespace
