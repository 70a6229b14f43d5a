/*
 * Drives the measurement of a file over a source held in memory, which counts the frames read from
 * it and can be told to be busy, to refuse samples or to offer stored peaks. Measure steps the
 * measurement to its end and collects the results. The tests then compare these with the known
 * signal and with what the source was asked for.
 */
#include "analysis/file_measurement.h"

#include <gtest/gtest.h>

#include "tests/analysis/signals.h"

namespace {

using Progress = FileMeasurement::Progress;

// Lives on the test's stack, so that it can be asked afterwards what was read.
class SignalSource final : public PCM_source {
 public:
  explicit SignalSource(Signal audio) : signal(std::move(audio)) {}

  void ReadBlock(SourceBlockRequest* request) override {
    // Rounds because a start time in seconds may land just beside a whole frame once multiplied.
    const int first = static_cast<int>(std::lround(request->startTime * signal.sampleRate));
    // The clamp gives a short count at the end of the signal and 0 beyond it.
    const int frames = readable ? std::clamp(signal.Frames() - first, 0, request->framesWanted) : 0;
    std::copy_n(signal.samples.begin() + first * signal.channels, frames * signal.channels,
                request->samples);
    request->framesDelivered = frames;
    framesRead += frames;
  }
  // Without a stored peak the request stays untouched, so the caller sees no peaks delivered.
  void ReadPeaks(PeakBlockRequest* request) override {
    if (!storedPeak) return;
    std::fill_n(request->maxima, request->peaksWanted * request->channels, *storedPeak);
    request->peaksDelivered = request->peaksWanted;
  }
  // Counts down as it reports: a value of 3 yields 3, 2, 1 and from then on 0.
  int PeakPrepStep() override { return busySteps > 0 ? busySteps-- : 0; }
  int ChannelCount() override { return signal.channels; }
  double SampleRateHz() override { return signal.sampleRate; }
  double LengthSeconds() override { return 1.0 * signal.Frames() / signal.sampleRate; }

  // Empty because the object is on the stack and must not be freed by whoever lets go of it.
  void DeletingDestructor(int32_t) override {}
  PCM_source* Clone() override { return nullptr; }
  int IsReady() override { return 1; }
  const char* KindName() override { return "WAVE"; }
  int AuxSetter(void*) override { return 0; }
  int ShowSourceProperties(void*) override { return 0; }
  void AuxInput(int32_t) override {}
  int AuxExchange(int32_t, int32_t) override { return 0; }
  void PeakPrepReset(bool) override {}
  int PeakPrepStart() override { return 0; }
  void PeakPrepFinish() override {}

  Signal signal;
  bool readable = true;
  std::optional<double> storedPeak;
  int busySteps = 0;
  int framesRead = 0;
};

// An empty peak means that nothing could be read, which differs from a peak of 0 for silence.
struct Outcome {
  std::optional<double> peak;
  std::optional<double> loudness;
  int waits = 0;
};

Outcome Measure(SignalSource& source, bool loudness) {
  std::vector<double> buffer;
  FileMeasurement measurement(SourcePtr(&source), loudness, buffer);
  int waits = 0;
  for (Progress step; (step = measurement.Step()) != Progress::Done;) {
    waits += step == Progress::Waiting;
  }
  return {measurement.Peak(), measurement.Loudness(), waits};
}

TEST(FileMeasurement, ReadsEveryFrameOnceForLoudness) {
  SignalSource source(Signal{2, 44100}.Tone(5.3, {-6.0206}));
  // Larger than the tone's peak of 0.5, negative and in the very last place, so the expected peak
  // shows that the end was read and the sign dropped.
  source.signal.samples.back() = -0.625;
  const Outcome outcome = Measure(source, true);
  EXPECT_EQ(source.framesRead, source.signal.Frames());
  EXPECT_EQ(outcome.peak, 0.625);
  EXPECT_NEAR(outcome.loudness.value(), -6.15, 0.02);
}

TEST(FileMeasurement, PrefersTheHostsPeaksAndFallsBackOnSamples) {
  SignalSource source({1, 8000, std::vector<double>(8000, -0.5)});
  source.busySteps = 3;
  // Differs from the 0.5 in the samples, so the result reveals which of the two was used.
  source.storedPeak = 0.25;
  const Outcome outcome = Measure(source, false);
  EXPECT_EQ(outcome.waits, 2);
  EXPECT_EQ(outcome.peak, 0.25);
  EXPECT_FALSE(outcome.loudness);
  EXPECT_EQ(source.framesRead, 0);

  source.storedPeak.reset();
  // With the stored peak gone, the constant samples of -0.5 decide.
  EXPECT_EQ(Measure(source, false).peak, 0.5);
}

TEST(FileMeasurement, TellsSilenceFromAFileThatDeliversNothing) {
  SignalSource source(Signal{}.Tone(0.5, {kNoLevel}));
  EXPECT_EQ(Measure(source, true).peak, 0.0);
  EXPECT_FALSE(Measure(source, true).loudness);
  source.readable = false;
  EXPECT_FALSE(Measure(source, true).peak);
}

TEST(FileMeasurement, CopesWithOddFormats) {
  SignalSource wide(Signal{130}.Tone(0.1, {-40}));
  EXPECT_TRUE(Measure(wide, true).loudness);

  // Four frames at 2 Hz last two seconds, yet give a peak and no loudness.
  SignalSource slow({1, 2, {0.1, 0.5, 0.2, 0.1}});
  EXPECT_EQ(Measure(slow, true).peak, 0.5);
  EXPECT_FALSE(Measure(slow, true).loudness);

  // A single frame at 48 kHz lasts about 0.02 ms.
  SignalSource tiny({1, 48000, {0.5}});
  EXPECT_FALSE(FileMeasurement::CanMeasure(tiny));
  // One frame that fills a whole second, but with 65535 channels.
  SignalSource absurd({65535, 1, std::vector<double>(65535)});
  EXPECT_FALSE(FileMeasurement::CanMeasure(absurd));
}

}  // namespace
