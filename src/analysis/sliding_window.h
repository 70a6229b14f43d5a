// The mean square of the last stretch of a stream, kept as a ring of sub-blocks. Two sums run side
// by side. Until the ring has filled, its missing part counts as silence.
#pragma once

#include <vector>

#include "analysis/sample_block.h"

class SlidingWindow {
 public:
  // Starts from silence. The window stays unusable when it would not hold one frame.
  void Restart(double windowSeconds, double stepSeconds, int sampleRate);
  void Release();
  bool IsUsable() const { return !ring_.empty(); }

  int SubBlockCount() const { return static_cast<int>(ring_.size()); }
  int FramesLeftInSubBlock() const;

  // Adds the summed squares of at most FramesLeftInSubBlock frames. True when that ends the
  // sub-block, so that the window has moved on.
  bool Add(EnergyPair energy, int frames);
  double MeanSquare(int sum) const { return meanSquare_[sum]; }

 private:
  std::vector<EnergyPair> ring_;  // Each sub-block's share of the mean square.
  EnergyPair subBlockEnergy_{};
  EnergyPair meanSquare_{};
  int windowFrames_ = 0;
  int stepFrames_ = 0;
  int subBlockFrames_ = 0;
  int ringIndex_ = 0;
};
