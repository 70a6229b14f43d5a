// A view of multichannel audio as the meters take it, interleaved or not.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>

struct SampleBlock {
  // Each channel's first sample. A meter takes a block without them as silence.
  const double* const* channels = nullptr;
  int channelCount = 0;
  int stride = 1;  // From one sample of a channel to its next.
  int frames = 0;
  int sampleRate = 0;

  const double* At(int channel, int frame) const {
    return channels[channel] + static_cast<ptrdiff_t>(frame) * stride;
  }
  bool HasSamples() const;
};

// Two sums of squares that the meters keep side by side: of the even channels and of the odd ones,
// or of all channels and of none.
using EnergyPair = std::array<double, 2>;

// The sample, or 0 for one that is not a number or beyond single precision. A single such value
// would otherwise stay in the filters and running sums for good. `Value` may also be a vector of
// samples, compared lane by lane.
template <class Value>
Value UsableSample(Value sample) {
  constexpr double kLimit = std::numeric_limits<float>::max();
  return sample * sample <= kLimit * kLimit ? sample : Value{};
}

// The largest absolute value of the usable samples; 0 when there are none.
double LargestMagnitude(std::span<const double> samples);

// Points each entry of `channels` at its first sample in `interleaved`.
void PointAtChannels(std::span<const double*> channels, const double* interleaved);
