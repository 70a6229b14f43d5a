// The statistics of a stream that need only its samples: peaks, clipping and a waveform overview.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/decimated_series.h"
#include "analysis/sample_block.h"

// Positions count frames from the start of the measurement.
struct SamplePeaks {
  static constexpr int kMaxChannels = 128;
  static constexpr size_t kMaxClipStarts = 256;
  static constexpr int64_t kNowhere = -1;

  double peak = 0.0;
  int64_t peakPosition = kNowhere;
  std::array<double, kMaxChannels> channelPeak{};

  int clippedFrames = 0;            // Frames above full scale.
  std::vector<int64_t> clipStarts;  // The first frame of each run of them.
  int64_t lastClipPosition = kNowhere;

  // Emptied when the channel count changes.
  MaximumSeries overviewMax;
  MinimumSeries overviewMin;

  // Takes a block of at most kMaxChannels channels that begins at `position`.
  void Add(const SampleBlock& block, int64_t position, bool keepOverview);
};
