/*
 * Updates the peaks, the clip runs and the optional overview in one pass over a block's frames.
 * Blocks should come in order of position, because a clip run is recognised by comparing with the
 * last clipped frame, also across blocks.
 */
#include "analysis/sample_peaks.h"

#include <algorithm>
#include <cmath>

namespace {

void CountClip(SamplePeaks& peaks, int64_t position) {
  ++peaks.clippedFrames;
  // Clipped frames 10, 11 and 15 make two runs, starting at 10 and 15.
  const bool startsRun =
      peaks.lastClipPosition == SamplePeaks::kNowhere || position > peaks.lastClipPosition + 1;
  peaks.lastClipPosition = position;
  const size_t runs = peaks.clipStarts.size();
  // When the list is full or cannot grow, later starts are left out, but their frames are still
  // counted.
  if (startsRun && runs < SamplePeaks::kMaxClipStarts && TryResize(peaks.clipStarts, runs + 1)) {
    peaks.clipStarts.back() = position;
  }
}

}  // namespace

void SamplePeaks::Add(const SampleBlock& block, int64_t position, bool keepOverview) {
  const size_t channels = block.channelCount;
  if (keepOverview && overviewMax.Width() != channels) {
    overviewMax.Restart(channels);
    overviewMin.Restart(channels);
  }

  std::array<double, kMaxChannels> samples;
  for (int frame = 0; frame < block.frames; ++frame, ++position) {
    double framePeak = 0.0;
    for (int channel = 0; channel < block.channelCount; ++channel) {
      samples[channel] = UsableSample(*block.At(channel, frame));
      const double magnitude = std::abs(samples[channel]);
      channelPeak[channel] = std::max(channelPeak[channel], magnitude);
      framePeak = std::max(framePeak, magnitude);
    }
    if (framePeak > 1.0) CountClip(*this, position);
    // The strict comparison keeps the first of several equal peaks, and leaves a silent stream
    // without a position.
    if (framePeak > peak) {
      peak = framePeak;
      peakPosition = position;
    }
    if (keepOverview) {
      overviewMax.Add(samples);
      overviewMin.Add(samples);
    }
  }
}
