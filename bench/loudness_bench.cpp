// The meter and the analyzer beside libebur128, on 48 kHz stereo in blocks of 4096 frames.
#include <ebur128.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/loudness_analyzer.h"

namespace {

// The blocks make 1400 * 4096 / 48000, or about 119.5 seconds of audio for each round.
constexpr int kChannels = 2;
constexpr int kSampleRate = 48000;
constexpr int kBlockFrames = 4096;
constexpr int kBlocks = 1400;
constexpr int kRounds = 5;

using Block = std::vector<double>;

/// A stream of one block, and then another repeated.
struct Stream {
  // Only references are held, so both blocks must outlive the stream.
  const Block& first;
  const Block& rest;

  template <class Consumer>
  void ForEachBlock(Consumer consume) const {
    for (int index = 0; index < kBlocks; ++index) {
      const Block& samples = index == 0 ? first : rest;
      const double* channels[kChannels];
      // Repeated for each block, since the samples move from the first block to the other one.
      PointAtChannels(channels, samples.data());
      consume(samples, SampleBlock{channels, kChannels, kChannels, kBlockFrames, kSampleRate});
    }
  }
};

// The generator keeps its default seed, so the noise is the same in every run.
Block Noise() {
  std::mt19937 random;
  std::uniform_real_distribution<double> sample(-0.5, 0.5);
  Block block(kChannels * kBlockFrames);
  std::ranges::generate(block, [&] { return sample(random); });
  return block;
}

// Does the work that the peer does for loudness and sample peak: each block is searched for its
// largest magnitude and then metered. A stream of zeros alone gives kNoLevel.
double WithMeter(const Stream& stream) {
  LoudnessMeter meter;
  double peak = 0.0;
  stream.ForEachBlock([&](const Block& samples, const SampleBlock& block) {
    peak = std::max(peak, LargestMagnitude(samples));
    meter.AnalyzeBlock(block, LoudnessMeterKind::Integrated);
  });
  return peak > 0.0 ? meter.IntegratedLoudness() : kNoLevel;
}

double WithAnalyzer(const Stream& stream) {
  using enum Statistic;
  // The list sets what is computed, to match the peer's modes for range and true peak. The value
  // is read only after Finish.
  LoudnessAnalyzer analyzer({SamplePeak, TruePeak, Integrated, LoudnessRange});
  stream.ForEachBlock([&](const Block&, const SampleBlock& block) { analyzer.Process(block); });
  analyzer.Finish();
  return analyzer.GetValue(Integrated);
}

// The modes are a template argument, so that each choice is a plain function that fits Measurement
// and can be passed to Speed.
template <int kModes>
double WithPeer(const Stream& stream) {
  ebur128_state* state = ebur128_init(kChannels, kSampleRate, EBUR128_MODE_I | kModes);
  stream.ForEachBlock([&](const Block& samples, const SampleBlock&) {
    // Takes interleaved samples and counts frames, not single values: 4096 here for 8192 doubles.
    ebur128_add_frames_double(state, samples.data(), kBlockFrames);
  });
  double loudness = 0.0;
  ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

using Measurement = double(const Stream&);

/// In multiples of real time; the best of several rounds.
double Speed(Measurement* measure, const Stream& stream) {
  double best = 0.0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    // Being volatile, the result counts as used, so the compiler cannot drop the measurement.
    [[maybe_unused]] const volatile double result = measure(stream);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    // The leading 1.0 makes the whole product floating point; in integers the division would cut
    // 119.47 seconds to 119. A round that takes 0.1 seconds gives about 1195.
    best = std::max(best, 1.0 * kBlocks * kBlockFrames / kSampleRate / taken.count());
  }
  return best;
}

void Report(const char* what, double speed, const char* peer, double peerSpeed) {
  std::printf("%-38s %6.0f x real time, %-10s %6.0f x, ratio %.2f\n", what, speed, peer, peerSpeed,
              speed / peerSpeed);
}

}  // namespace

int main() {
  const Block noise = Noise();
  const Block silence(noise.size());
  const Stream steady{noise, noise};
  // One block of noise followed by 1399 blocks of zeros, so nearly all of the time goes to what
  // the filters do once the signal has stopped.
  const Stream ended{noise, silence};

  const double meter = Speed(WithMeter, steady);
  const double analyzer = Speed(WithAnalyzer, steady);
  Report("loudness and sample peak", meter, "libebur128",
         Speed(WithPeer<EBUR128_MODE_SAMPLE_PEAK>, steady));
  Report("loudness, range and true peak", analyzer, "libebur128",
         Speed(WithPeer<EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK>, steady));
  // The last two reports compare the code with its own speed on noise. A ratio below 1 means that
  // silence after a signal is slower.
  Report("meter, silence after a signal", Speed(WithMeter, ended), "noise", meter);
  Report("analyzer, silence after a signal", Speed(WithAnalyzer, ended), "noise", analyzer);
}
