/*
 * Keeps a running mean square by swapping the oldest sub-block's share for the newest. Restart
 * must have left the window usable before Add is called, since Add divides by the window's length
 * and the ring's size.
 */
#include "analysis/sliding_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/try_resize.h"

void SlidingWindow::Restart(double windowSeconds, double stepSeconds, int sampleRate) {
  Release();
  const double frames = windowSeconds * sampleRate;
  const double subBlocks = std::ceil(windowSeconds / stepSeconds);
  // Written as a negation so that NaN is refused too. The upper limit protects the casts to int,
  // and also catches a step of zero, which makes the quotient infinite.
  if (!(frames >= 1.0) || std::max(frames, subBlocks) > std::numeric_limits<int>::max()) return;
  if (!TryResize(ring_, static_cast<size_t>(subBlocks))) return;
  windowFrames_ = static_cast<int>(frames);
  stepFrames_ = static_cast<int>(stepSeconds * sampleRate);
}

void SlidingWindow::Release() {
  *this = SlidingWindow();
}

int SlidingWindow::FramesLeftInSubBlock() const {
  // The last sub-block takes what rounding left over, so that the ring covers the window exactly.
  const int last = SubBlockCount() - 1;
  // With 0.4 s and 0.1 s at 11025 Hz the window has 4410 frames and a step 1102, so the last
  // sub-block takes 1104.
  const int length = ringIndex_ == last ? windowFrames_ - stepFrames_ * last : stepFrames_;
  return std::max(length - subBlockFrames_, 0);
}

bool SlidingWindow::Add(EnergyPair energy, int frames) {
  subBlockEnergy_[0] += energy[0];
  subBlockEnergy_[1] += energy[1];
  subBlockFrames_ += frames;
  if (FramesLeftInSubBlock() > 0) return false;

  EnergyPair& oldest = ring_[ringIndex_];
  for (size_t sum = 0; sum < oldest.size(); ++sum) {
    const double share = subBlockEnergy_[sum] / windowFrames_;
    meanSquare_[sum] = meanSquare_[sum] + share - oldest[sum];
    oldest[sum] = share;
  }
  subBlockEnergy_ = {};
  subBlockFrames_ = 0;
  ringIndex_ = (ringIndex_ + 1) % SubBlockCount();
  return true;
}
