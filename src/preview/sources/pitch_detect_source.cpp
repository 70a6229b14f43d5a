/*
 * Passes each block on and listens to its first channel on the way. Samples collect in queue_
 * across blocks, half-overlapping windows of it go to the period finder, and Hear publishes a note
 * once it has proved steady. FollowTimeLine runs before Analyse, so after a jump the count of
 * repeats starts again.
 */
#include "preview/sources/pitch_detect_source.h"

#include <cmath>
#include <new>

#include "preview/preview_options.h"
#include "preview/sources/detected_pitch.h"
#include "preview/sources/semitones.h"

namespace {

constexpr double kWindowSeconds = 0.085;
constexpr double kSmallestWindow = 2.0;  // Anything less would never advance.
constexpr double kJumpFrames = 2.0;
constexpr int kRepeatsBeforePublishing = 4;
constexpr double kConcertPitchHz = 440.0;
constexpr double kConcertPitchNote = 69.0;

}  // namespace

void PitchDetectSource::ReadBlock(SourceBlockRequest* request) {
  request->framesDelivered = 0;
  if (!wrapped_) return;
  wrapped_->ReadBlock(request);
  if (!gLayoutFlags.Has(Layout::PitchDetection) || request->framesDelivered <= 0) return;
  FollowTimeLine(*request);
  // The detected pitch is only shown; without memory for it the sound still plays.
  try {
    Analyse(*request);
  } catch (const std::bad_alloc&) {
    queue_.clear();
  }
}

void PitchDetectSource::FollowTimeLine(const SourceBlockRequest& block) {
  if (std::abs(block.startTime - expectedTime_) > kJumpFrames / block.sampleRate) {
    gDetectedPitch.Clear();
    lastNote_.reset();
    stableCount_ = 0;
  }
  expectedTime_ = block.startTime + block.framesDelivered / block.sampleRate;
}

void PitchDetectSource::Analyse(const SourceBlockRequest& block) {
  const double windowFrames = block.sampleRate * kWindowSeconds;
  // The negated test refuses NaN as well.
  if (!(windowFrames >= kSmallestWindow)) return;
  const auto window = static_cast<size_t>(windowFrames);

  queue_.reserve(window + block.framesWanted);
  for (ptrdiff_t frame = 0; frame < block.framesDelivered; ++frame) {
    queue_.push_back(block.samples[frame * block.channels]);
  }

  size_t start = 0;
  // At 44100 Hz the window is 3748 frames and moves on by 1874; what is left over waits for the
  // next block.
  for (; queue_.size() - start >= window; start += window / 2) {
    const auto period = periodFinder_.Find(std::span(queue_).subspan(start, window));
    if (period) Hear(block.sampleRate / *period);
  }
  queue_.erase(queue_.begin(), queue_.begin() + start);
}

void PitchDetectSource::Hear(double frequency) {
  const double pitch =
      kConcertPitchNote + kSemitonesPerOctave * std::log2(frequency / kConcertPitchHz);
  // The octave is dropped: 440 Hz is 69 and 880 Hz is 81, both 9 here, so a slip of an octave does
  // not restart the count.
  const int note = std::lround(pitch) % kSemitonesPerOctave;
  // The first hearing sets the count to 0 and the next four raise it to 4, so the sixth is the
  // first to be published.
  if (note != lastNote_) {
    lastNote_ = note;
    stableCount_ = 0;
  } else if (stableCount_ < kRepeatsBeforePublishing) {
    ++stableCount_;
  } else {
    gDetectedPitch.Publish(pitch);
  }
}
