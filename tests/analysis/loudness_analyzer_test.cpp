/*
 * Runs known signals through the analyzer and compares loudness, loudness range, sample peaks and
 * true peaks with values worked out beforehand. Statistics are chosen when an analyzer is made,
 * and one that was not chosen reads as empty. Feeding alone leaves the last frames inside the
 * true-peak detector, so tests that depend on the tail finish the analyzer or change the format
 * first.
 */
#include "analysis/loudness_analyzer.h"

#include <gtest/gtest.h>

#include "tests/analysis/signals.h"

namespace {

using enum Statistic;

void Feed(LoudnessAnalyzer& analyzer, const Signal& signal) {
  signal.ForEachBlock([&](const SampleBlock& block) { analyzer.Process(block); });
}

// Does not finish the analyzer, so the caller can feed it more or finish it.
LoudnessAnalyzer Analyze(const Signal& signal, Flags<Statistic> options, bool history = false) {
  LoudnessAnalyzer analyzer(options, history);
  Feed(analyzer, signal);
  return analyzer;
}

TEST(LoudnessAnalyzer, MeasuresTheRangeOfTheStandardsTestCases) {
  const std::pair<std::vector<double>, double> cases[] = {
      {{-20, -30}, 10},
      {{-20, -15}, 5},
      {{-40, -20}, 20},
      {{-50, -35, -20, -35, -50}, 15},
  };
  // The levels follow one another for 20 seconds each, and the expected range is the distance
  // between the loudest and the quietest.
  for (const auto& [levels, expected] : cases) {
    Signal signal{2, 8000};
    for (const double level : levels) signal.Tone(20, {level});
    EXPECT_NEAR(Analyze(signal, LoudnessRange).GetValue(LoudnessRange), expected, 1e-6);
  }
}

TEST(LoudnessAnalyzer, SharedWeightingGivesTheMetersOwnResult) {
  const Signal signal = Signal{7}.Tone(1, {-20, -25, -30, 0, -22, -27, -21});
  LoudnessAnalyzer alone = Analyze(signal, Integrated);
  EXPECT_NEAR(Analyze(signal, {Integrated, LoudnessRange}).GetValue(Integrated),
              alone.GetValue(Integrated), 1e-9);
  // A loudness that was not asked for reads as no level, a peak as 0.
  EXPECT_EQ(alone.GetValue(MaxMomentary), kNoLevel);
  EXPECT_EQ(alone.GetValue(TruePeak), 0.0);

  const Signal slow = Signal{2, 3000}.Tone(1, {-20});
  EXPECT_EQ(Analyze(slow, {Integrated, LoudnessRange}).GetValue(Integrated), kNoLevel);
}

TEST(LoudnessAnalyzer, FindsPeaksBetweenSamples) {
  for (const int rate : {48000, 96000}) {
    Signal signal{1, rate};
    for (int i = 0; i < 2000; ++i) {
      const double fade = std::min(i / 500.0, 1.0);
      // Four samples per period, at 45 degrees from the crests: the samples reach 0.354, or -9.03
      // dB, while the wave between them reaches 0.5, or about -6.02 dB.
      signal.samples.push_back(0.5 * fade * std::sin(std::numbers::pi * (i / 2.0 + 0.25)));
    }
    LoudnessAnalyzer analyzer = Analyze(signal, {SamplePeak, TruePeak});
    EXPECT_NEAR(YVK_AmplitudeToDB(analyzer.GetValue(SamplePeak)), -9.03, 0.01);
    EXPECT_NEAR(YVK_AmplitudeToDB(analyzer.GetValue(TruePeak)), -6.04, 0.01);
  }

  // Faded-in sines whose peaks lie at -6 dB or +3 dB, sampled at phases off their crests.
  const struct {
    int periodFrames;
    double phaseDegrees;
    double decibels;
  } cases[] = {{4, 0, -6}, {4, 45, -6}, {6, 60, -6}, {8, 67.5, -6}, {4, 45, 3.01}};
  for (const auto& c : cases) {
    Signal signal{1};
    for (int i = 0; i < 48000; ++i) {
      const double angle =
          2 * std::numbers::pi * i / c.periodFrames + c.phaseDegrees * std::numbers::pi / 180;
      const double fade = std::min(i / 500.0, 1.0);  // An abrupt start would ring.
      signal.samples.push_back(fade * YVK_DBToAmplitude(c.decibels) * std::sin(angle));
    }
    // Well inside the tolerance of EBU Tech 3341, which is +0.2 and -0.4 dB.
    EXPECT_NEAR(YVK_AmplitudeToDB(Analyze(signal, TruePeak).GetValue(TruePeak)), c.decibels, 0.05)
        << c.periodFrames << " " << c.phaseDegrees;
  }
}

TEST(LoudnessAnalyzer, FinishingOrAChangeOfFormatBringsTheLastFramesIntoTheTruePeak) {
  // The peak is the last sample, with nothing after it to push it through the detector.
  LoudnessAnalyzer analyzer = Analyze({1, 48000, {0.0, 0.0, 1.125}}, TruePeak);
  analyzer.Finish();
  EXPECT_EQ(analyzer.GetValue(TruePeak), 1.125);
  EXPECT_EQ(analyzer.GetOverCount(TruePeak), 1);

  LoudnessAnalyzer changed = Analyze({1, 48000, {0.0, 0.0, 1.125}}, TruePeak);
  // The old format's frames must be brought in before the detector starts over at the new rate.
  Feed(changed, {1, 44100, {0.0}});
  EXPECT_EQ(changed.GetValue(TruePeak), 1.125);
}

TEST(LoudnessAnalyzer, RecordsRunsOfClippedFrames) {
  // 1.0 itself is not over. Frames 1 to 3 and 5 to 6 are, which makes five clipped frames in two
  // runs.
  LoudnessAnalyzer analyzer = Analyze({1, 10, {1.0, 1.1, -1.5, 1.1, 0.5, 1.2, 1.2}}, SamplePeak);
  EXPECT_EQ(analyzer.GetOverCount(SamplePeak), 5);
  EXPECT_EQ(analyzer.Peaks().clipStarts, (std::vector<int64_t>{1, 5}));
  EXPECT_EQ(analyzer.Peaks().peakPosition, 2);
  EXPECT_EQ(analyzer.GetPositionSeconds(), 0.7);
  // The second argument is the share of the peak that stays behind: 1.5 is returned and 0.75 is
  // left for the next call.
  EXPECT_EQ(analyzer.TakeChannelPeak(0, 0.5), 1.5);
  EXPECT_EQ(analyzer.TakeChannelPeak(0, 0.0), 0.75);

  // Adds 300 runs of one frame to the five clipped frames. The count goes on to 305, but the list
  // of run starts stops at 256.
  for (int run = 0; run < 300; ++run) Feed(analyzer, {1, 10, {0.0, 2.0}});
  EXPECT_EQ(analyzer.GetOverCount(SamplePeak), 305);
  EXPECT_EQ(analyzer.Peaks().clipStarts.size(), 256u);

  analyzer.Reset(true);
  // With 129 channels nothing is measured, although the tone is at full scale.
  Feed(analyzer, Signal{129}.Tone(0.01, {0}));
  EXPECT_EQ(analyzer.GetValue(SamplePeak), 0.0);
}

TEST(LoudnessAnalyzer, KeepsAnOverviewOfBoundedSize) {
  Signal signal;
  for (int frame = 0; frame < 2049; ++frame) {
    // A ramp with the right channel mirrored, so an entry's extremes show which frames went into
    // it.
    signal.samples.insert(signal.samples.end(), {frame / 4096.0, -frame / 4096.0});
  }
  LoudnessAnalyzer analyzer = Analyze(signal, SamplePeak, true);
  analyzer.Finish();  // One frame of a group of four joins the entry before it.
  const SamplePeaks& peaks = analyzer.Peaks();
  EXPECT_EQ(peaks.overviewMax.GroupLength(), 4);
  ASSERT_EQ(peaks.overviewMax.Values().size(), 2u * 512);
  // The second group holds frames 4 to 7, and index 2 is its left channel.
  EXPECT_EQ(peaks.overviewMax.Values()[2], 7 / 4096.0f);
  EXPECT_EQ(peaks.overviewMin.Values()[2], 4 / 4096.0f);
  // Frame 2048 is the one left over. Its -0.5 shows that it was merged and not lost.
  EXPECT_EQ(peaks.overviewMin.Values().back(), -0.5f);

  // Another channel count starts a new overview, here with one value for each of the three
  // channels.
  Feed(analyzer, {3, 48000, {0.1, 0.2, 0.3}});
  EXPECT_EQ(peaks.overviewMax.Values().size(), 3u);
}

TEST(LoudnessAnalyzer, NormalizesAndMerges) {
  const Flags<Statistic> options{SamplePeak, Integrated};
  LoudnessAnalyzer analyzer = Analyze(Signal{}.Tone(5, {-6.0206}), options);
  // The peak is 0.5 and the target 0.8913, hence a gain of 1.7825.
  EXPECT_NEAR(analyzer.GetNormalizeGain(SamplePeak, -1.0), 1.7825, 1e-4);
  EXPECT_NEAR(YVK_AmplitudeToDB(analyzer.GetNormalizeGain(Integrated, -23.0)), -16.84, 0.01);
  // A statistic that was not measured asks for no change.
  EXPECT_EQ(analyzer.GetNormalizeGain(TruePeak, -1.0), 1.0);

  LoudnessAnalyzer merged(options);
  ASSERT_TRUE(merged.MergeFrom(analyzer, -10.0));
  // The gain of -10 dB moves the loudness from -6.16 to -16.16, while the peak stays as it was.
  EXPECT_NEAR(merged.GetValue(SamplePeak), 0.5, 1e-5);
  EXPECT_NEAR(merged.GetValue(Integrated), -16.16, 0.01);
  // An analyzer with other statistics is refused.
  EXPECT_FALSE(merged.MergeFrom(LoudnessAnalyzer(Integrated), 0.0));
}

}  // namespace
