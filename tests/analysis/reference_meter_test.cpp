// The analyzer beside libebur128, on recordings. They are long enough for the deliberate
// differences at the start of a measurement not to matter.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "analysis/loudness_analyzer.h"
#include "foundation/format.h"
#include "foundation/scope_guard.h"
#include "tests/analysis/signals.h"

namespace {

using enum Statistic;

// Decodes a recording through an ffmpeg pipe into a Signal, gives the same samples to libebur128
// and to LoudnessAnalyzer, and compares integrated loudness, loudness range and true peak. The
// tests vary the recording, the channel count and the sample rate. They need ffmpeg and the sample
// folder at run time: a decode that yields too little fails the length check before any
// comparison.
constexpr int kSeconds = 30;

Signal Loop(const char* sample, int channels, int sampleRate) {
  const std::string command = Format(
      "ffmpeg -v error -stream_loop -1 -i /usr/share/sonic-pi/samples/%s.flac -t %d -ac %d -ar %d "
      "-f f64le -",
      sample, kSeconds, channels, sampleRate);
  Signal signal{channels, sampleRate, std::vector<double>(kSeconds * sampleRate * channels)};
  std::FILE* decoder = popen(command.c_str(), "r");
  // fread returns the whole doubles it got, so a short decode shrinks the signal instead of
  // leaving zeros that would be measured as silence.
  signal.samples.resize(
      std::fread(signal.samples.data(), sizeof(double), signal.samples.size(), decoder));
  pclose(decoder);
  return signal;
}

void ExpectAgreement(const Signal& signal) {
  // Up to a second may be missing: at 44100 Hz more than 1278900 frames must have arrived. A
  // failure returns here, before the reference state exists.
  ASSERT_GT(signal.Frames(), (kSeconds - 1) * signal.sampleRate);
  ebur128_state* reference =
      ebur128_init(signal.channels, signal.sampleRate,
                   EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
  const ScopeExit destroy([&] { ebur128_destroy(&reference); });
  ebur128_add_frames_double(reference, signal.samples.data(), signal.Frames());
  double loudness = 0.0;
  double range = 0.0;
  // Room for two channels, the most that a test here decodes. With mono the second stays 0 and
  // never wins the maximum below.
  double truePeak[2] = {};
  ebur128_loudness_global(reference, &loudness);
  ebur128_loudness_range(reference, &range);
  for (int c = 0; c < signal.channels; ++c) ebur128_true_peak(reference, c, &truePeak[c]);

  LoudnessAnalyzer analyzer({TruePeak, Integrated, LoudnessRange});
  signal.ForEachBlock([&](const SampleBlock& block) { analyzer.Process(block); });
  EXPECT_NEAR(analyzer.GetValue(Integrated), loudness, 0.1);
  // The tolerances of EBU Tech 3342 and 3341.
  EXPECT_NEAR(analyzer.GetValue(LoudnessRange), range, 1.0);
  // The ratio of two amplitudes in dB is the difference of their levels: a ratio of 1.02 is about
  // 0.17 dB and passes.
  EXPECT_NEAR(YVK_AmplitudeToDB(analyzer.GetValue(TruePeak) / std::max(truePeak[0], truePeak[1])),
              0.0, 0.2);
}

TEST(ReferenceMeter, AgreesOnStereoDrums) {
  ExpectAgreement(Loop("loop_amen_full", 2, 44100));
}
TEST(ReferenceMeter, AgreesOnAMonoDrone) {
  ExpectAgreement(Loop("ambi_drone", 1, 48000));
}
TEST(ReferenceMeter, AgreesAtAHighRate) {
  ExpectAgreement(Loop("loop_tabla", 1, 96000));
}

}  // namespace
