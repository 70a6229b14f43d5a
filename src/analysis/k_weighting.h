// The K-frequency weighting of ITU-R BS.1770, for any usual sample rate, and the weights of the
// channels.
#pragma once

#include <array>
#include <vector>

#include "analysis/sample_block.h"

// The standard's shelf and high-pass, multiplied into one fourth-order filter.
class KWeightingFilter {
 public:
  // False where the filter would be unstable: when the shelf lies beyond half the sample rate, or
  // when the poles crowd closer together than double precision can tell apart.
  static bool SupportsRate(int sampleRate);

  // Also clears the state.
  void Design(double sampleRate);
  double Process(double sample);

 private:
  friend class KWeightingBank;

  template <class Value>
  Value Advance(std::array<Value, 4>& delays, Value sample) const;

  std::array<double, 5> a_{};
  std::array<double, 5> b_{};
  std::array<double, 4> delays_{};
};

// The amplitude weight of a channel, by its index alone. From six channels on, the fourth is taken
// for the LFE and left out, and those after it are raised by 3 dB (the standard has 1.5 dB).
double ChannelWeight(int channel, int channelCount);

// One filter for each channel of a stream. They run two at a time, at the cost of one.
class KWeightingBank {
 public:
  // Starts from silence. False, leaving the bank empty, at an unsupported rate or without memory.
  bool Prepare(int channelCount, int sampleRate);
  void Release();
  bool IsPrepared() const { return !filters_.empty(); }

  // The summed squares of the weighted even channels and odd channels over some frames.
  SamplePair Energy(const SampleBlock& block, int firstFrame, int frames);
  // Writes the whole block, weighted and interleaved.
  void Weight(const SampleBlock& block, double* output);

 private:
  template <class Consumer>
  void FilterPair(const SampleBlock& block, int evenChannel, int firstFrame, int frames,
                  Consumer consume);

  std::vector<KWeightingFilter> filters_;
};
