#include "analysis/sample_block.h"

#include <algorithm>
#include <cmath>

namespace {

SamplePair LargerSquare(SamplePair square, SamplePair samples) {
  const SamplePair usable = UsableSample(samples);
  return square > usable * usable ? square : usable * usable;
}

}  // namespace

bool SampleBlock::HasSamples() const {
  return channels && channelCount > 0 &&
         std::find(channels, channels + channelCount, nullptr) == channels + channelCount;
}

double LargestMagnitude(std::span<const double> samples) {
  // Two running maxima, so that one comparison need not wait for the other.
  SamplePair first{};
  SamplePair second{};
  for (; samples.size() >= 4; samples = samples.subspan(4)) {
    first = LargerSquare(first, SamplePair{samples[0], samples[1]});
    second = LargerSquare(second, SamplePair{samples[2], samples[3]});
  }
  for (const double sample : samples) first = LargerSquare(first, SamplePair{sample, 0.0});
  return std::sqrt(std::max({first[0], first[1], second[0], second[1]}));
}

void PointAtChannels(std::span<const double*> channels, const double* interleaved) {
  for (const double*& channel : channels) channel = interleaved++;
}
