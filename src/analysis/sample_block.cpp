/*
 * Checks and addresses sample blocks for the meters, and finds the largest magnitude in a run of
 * samples. The search compares squares and takes one root at the end.
 */
#include "analysis/sample_block.h"

#include <algorithm>
#include <cmath>

namespace {

double LargerSquare(double square, double sample) {
  const double usable = UsableSample(sample);
  return square > usable * usable ? square : usable * usable;
}

}  // namespace

// A single null channel is enough for the whole block to count as having no samples.
bool SampleBlock::HasSamples() const {
  return channels && channelCount > 0 &&
         std::find(channels, channels + channelCount, nullptr) == channels + channelCount;
}

double LargestMagnitude(std::span<const double> samples) {
  // Several running maxima, so that no comparison waits for the one before.
  std::array<double, 4> largest{};
  for (; samples.size() >= largest.size(); samples = samples.subspan(largest.size())) {
    for (size_t lane = 0; lane < largest.size(); ++lane) {
      largest[lane] = LargerSquare(largest[lane], samples[lane]);
    }
  }
  // The last samples, fewer than four, go to the first lane: of 10 samples, 8 are taken in two
  // rounds and 2 here.
  for (const double sample : samples) largest[0] = LargerSquare(largest[0], sample);
  return std::sqrt(std::ranges::max(largest));
}

void PointAtChannels(std::span<const double*> channels, const double* interleaved) {
  for (const double*& channel : channels) channel = interleaved++;
}
