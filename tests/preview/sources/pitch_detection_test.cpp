/*
 * Plays synthetic signals through a pitch detector and looks at the pitch it publishes. Each test
 * loads a signal into a fake file behind the detector, plays it block by block and then reads the
 * shared result. That result and the layout flag that turns listening on are globals, so the
 * fixture sets both up before each test. Blocks have to follow one another without a gap, because
 * a jump makes the detector start over.
 */
#include <gtest/gtest.h>

#include <random>

#include "preview/preview_options.h"
#include "preview/sources/detected_pitch.h"
#include "preview/sources/pitch_detect_source.h"
#include "tests/preview/fake_source.h"

namespace {

using namespace std::chrono_literals;
using Signal = std::function<double(double, int)>;

class PitchDetectionTest : public testing::Test {
 protected:
  PitchDetectionTest() {
    gLayoutFlags = Layout::PitchDetection;
    gDetectedPitch.Clear();
  }

  void Load(Signal signal) {
    // The detector owns the file through its SourcePtr, and loading another signal frees both.
    auto* file = new FakeSource;
    file->signal = std::move(signal);
    source = SourcePtr(new PitchDetectSource(SourcePtr(file)));
    position = 0.0;
  }

  void Play(double seconds, double sampleRate = 44100.0) {
    constexpr int kFrames = 256;
    // Plays whole blocks, so it may run past `seconds` by up to one block. `position` stays at the
    // end of the last block, where the next call goes on without a seek.
    for (const double end = position + seconds; position < end; position += kFrames / sampleRate) {
      Read(*source, position, kFrames, {.sampleRate = sampleRate, .channels = 2});
    }
  }

  // Read at the time of the start, so that a slow machine cannot make the result expire.
  double Pitch() { return gDetectedPitch.Read(started).value_or(DetectedPitch::Reading{}).pitch; }

  const DetectedPitch::Clock::time_point started = DetectedPitch::Clock::now();
  SourcePtr source;
  double position = 0.0;
};

TEST_F(PitchDetectionTest, HearsTheFundamentalOfTheFirstChannelToACent) {
  for (const double note : {28.0, 45.3, 59.7, 60.0, 69.0, 84.0}) {
    const double hertz = 440 * std::exp2((note - 69) / 12);
    // The second channel holds another tone that must not be heard. The first adds a constant
    // offset and strong overtones, which could pass for the pitch an octave or more higher.
    Load([=](double time, int channel) {
      if (channel == 1) return Sine(333, time);
      return 0.2 + Sine(hertz, time) + 0.8 * Sine(2 * hertz, time) + 0.5 * Sine(3 * hertz, time);
    });
    Play(0.35, 48000.0);
    EXPECT_NEAR(Pitch(), note, 0.01);
  }
}

TEST_F(PitchDetectionTest, WaitsForSixWindowsAndStartsOverOnASeek) {
  Load([](double time, int) { return Sine(440, time); });
  // Whole blocks make this about 0.290 s, just too little; the next call brings it to about 0.313
  // s.
  Play(0.285);
  EXPECT_FALSE(gDetectedPitch.HasResult());
  Play(0.02);
  EXPECT_NEAR(Pitch(), 69.0, 0.01);

  // The jump must drop the old result, and 0.1 s is too short for a new one.
  position = 5.0;
  Play(0.1);
  EXPECT_FALSE(gDetectedPitch.HasResult());
}

TEST_F(PitchDetectionTest, HearsNothingInWhatHasNoSteadyPitch) {
  std::mt19937 random(1);
  // Silence, a constant, noise, and a tone that changes every 0.15 s, about half of the time a
  // result takes.
  const Signal signals[] = {
      [](double, int) { return 0.0; },
      [](double, int) { return 0.3; },
      [&](double, int) { return std::uniform_real_distribution(-1.0, 1.0)(random); },
      [](double time, int) { return Sine(std::fmod(time, 0.3) < 0.15 ? 440 : 554, time); },
  };
  for (const Signal& signal : signals) {
    Load(signal);
    Play(1.0);
    EXPECT_FALSE(gDetectedPitch.HasResult()) << &signal - signals;
  }
}

TEST_F(PitchDetectionTest, LeavesTheAudioAloneAndListensOnlyWhenShown) {
  Load([](double time, int) { return Sine(440, time); });
  EXPECT_EQ(Read(*source, 1.0, 500), Read(*source->WrappedSource(), 1.0, 500));
  EXPECT_EQ(Read(*source, 0.0, 50, {.sampleRate = 10.0}).size(), 50u);  // No room for a window.

  gLayoutFlags = {};
  Play(0.5);
  EXPECT_FALSE(gDetectedPitch.HasResult());
}

TEST_F(PitchDetectionTest, AResultFadesAndExpires) {
  gDetectedPitch.Publish(60.0, started);
  // Freshness falls evenly to zero over 750 ms: 1 - 500 / 750 is a third.
  EXPECT_NEAR(gDetectedPitch.Read(started + 500ms)->freshness, 1.0 / 3, 1e-9);
  EXPECT_FALSE(gDetectedPitch.Read(started + 750ms));
  // Reading the expired result has also removed it.
  EXPECT_FALSE(gDetectedPitch.HasResult());
}

}  // namespace
