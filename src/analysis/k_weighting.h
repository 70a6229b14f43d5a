// The K-frequency weighting of ITU-R BS.1770, for any usual sample rate, and the weights of the
// channels.
#pragma once

#include <array>
#include <vector>

#include "analysis/sample_block.h"

// The standard's shelf and high-pass, multiplied into one fourth-order filter. At one rate they
// are the same for every channel.
struct KWeightingCoefficients {
  std::array<double, 5> a{};  // The denominator's; a[0] is 1.
  std::array<double, 5> b{};
};

// Where one channel stands in the filter: its last four intermediate values, the newest first.
using KWeightingState = std::array<double, 4>;

// The filter of one channel.
class KWeightingFilter {
 public:
  // False where the filter would be unstable: when the shelf lies beyond half the sample rate, or
  // when the poles crowd closer together than double precision can tell apart.
  static bool SupportsRate(int sampleRate);

  // Also clears the state.
  void Design(double sampleRate);
  double Process(double sample);

 private:
  KWeightingCoefficients coefficients_;
  KWeightingState state_{};
};

// The amplitude weight of a channel, by its index alone. From six channels on, the fourth is taken
// for the LFE and left out, and those after it are raised by 3 dB (the standard has 1.5 dB).
double ChannelWeight(int channel, int channelCount);

// The filter for each channel of a stream. The channels run two at a time, at the cost of one.
class KWeightingBank {
 public:
  // Starts from silence. False, leaving the bank empty, at an unsupported rate or without memory.
  bool Prepare(int channelCount, int sampleRate);
  void Release();
  bool IsPrepared() const { return !states_.empty(); }

  // The summed squares of the weighted even channels and odd channels over some frames.
  EnergyPair Energy(const SampleBlock& block, int firstFrame, int frames);
  // Writes the whole block, weighted and interleaved.
  void Weight(const SampleBlock& block, double* output);

 private:
  template <class Consumer>
  void FilterPair(const SampleBlock& block, int evenChannel, int firstFrame, int frames,
                  Consumer consume);

  KWeightingCoefficients coefficients_;
  std::vector<KWeightingState> states_;  // One for each channel.
};
