/*
 * Delays the audio and, from peaks found at the input, plans a gain curve that is already low when
 * they come out. Process appends the block to the delay line, then for each frame takes the newest
 * peak, adds a gain point if needed, steps the envelope and the smoothed gain, and writes a
 * delayed frame once the latency has run out. Output overwrites the block in place but never gets
 * ahead of the frame being read. Point positions count from the start of the current block, so
 * EndBlock shifts them for the next one.
 */
#include "analysis/lookahead_limiter.h"

#include <algorithm>
#include <cmath>

#include "analysis/levels.h"
#include "analysis/sample_block.h"
#include "analysis/try_resize.h"

namespace {

constexpr double kSlowestRelease = 1.0;
constexpr double kFastestRelease = 150.0;
constexpr double kLookaheadSeconds = 0.01;
constexpr double kAttackSeconds = 0.002;
constexpr double kFastSeconds = 0.0012;
constexpr double kReleaseSeconds = 0.01;
constexpr double kFallToRiseRatio = 4.0;
// The level change of one halving of the gain, as the recovery rate is turned into a factor.
constexpr double kDecibelsPerHalving = 6.0206;

}  // namespace

struct LookaheadLimiter::Timing {
  int peakDistance;  // From the frame in which a peak is seen to its point in the envelope.
  GainRamps ramps;
  double rise;  // Factors for each frame.
  double fall;
};

void LookaheadLimiter::Reset() {
  format_ = {};
  envelopeGain_ = smoothedGain_ = 1.0;
  points_.Clear();
  truePeakHistory_.clear();
  unreportedFrames_ = 0;
  delayLine_.clear();
  readPosition_ = 0;
  latencyCountdown_ = -1;
  bufferedFrames_ = 0;
}

void LookaheadLimiter::SetReleaseRate(double decibelsPerSecond) {
  releaseRate_ = std::clamp(decibelsPerSecond, kSlowestRelease, kFastestRelease);
}

int LookaheadLimiter::Process(const LimiterBlock& block, const LimiterFormat& format,
                              double ceiling) {
  if (!AcceptInput(block, format)) return 0;
  const Timing timing = PrepareTiming();

  int framesToRun = block.frames;
  // Draining first runs off whatever latency is left, as a stream shorter than the look-ahead has
  // produced no output yet. With 380 frames of latency left, 100 held and room for 64, it runs 444
  // frames and writes 64; the next call writes the other 36.
  if (block.frames == 0) {
    const int drained = std::min(block.maxFrames, HeldFrames(block.stride));
    framesToRun = drained > 0 ? latencyCountdown_ + drained : 0;
  }

  int written = 0;
  for (int frame = 0; frame < framesToRun; ++frame) {
    // A peak of 2.0 under a ceiling of 0.5 asks for a gain just below 0.25. The current point is
    // the envelope before this frame's step, so this has to precede AdvanceEnvelope.
    if (const double peak = NextPeak(block, frame); peak > ceiling) {
      const GainPoint current{GainPoint::Kind::Current, frame, envelopeGain_};
      const GainPoint required{GainPoint::Kind::Peak, frame + timing.peakDistance,
                               kSafetyMargin * ceiling / peak};
      AddGainPoint(points_, current, required, timing.ramps);
    }
    AdvanceEnvelope(frame);
    const double gain = NextGain(timing);
    if (latencyCountdown_ > 0) {
      --latencyCountdown_;
    } else {
      Emit(block, written++, gain);
    }
  }
  EndBlock(framesToRun, block.stride);
  return written;
}

bool LookaheadLimiter::AcceptInput(const LimiterBlock& block, const LimiterFormat& format) {
  const size_t values = static_cast<size_t>(block.frames) * block.stride;
  // Growing the buffer comes first because it can fail, and nothing else has changed by then.
  // After a change of format the vector is cleared but keeps its capacity, so the second resize
  // needs no new memory.
  if (!TryResize(delayLine_, delayLine_.size() + values)) return false;
  if (format != format_) {
    Reset();
    format_ = format;
    delayLine_.resize(values);
  }
  std::copy_n(block.samples, values, delayLine_.end() - values);
  return true;
}

LookaheadLimiter::Timing LookaheadLimiter::PrepareTiming() {
  // An empty history list switches true peaks off: PushTruePeak then returns 0, the detector delay
  // is 0, and only sample peaks are limited.
  if (format_.truePeak && TryResize(truePeakHistory_, format_.channels)) {
    Loudness_InitTruePeakTable();
  }
  const auto framesOf = [&](double seconds) {
    return static_cast<int>(format_.sampleRate * seconds);
  };
  // The detector reports late, and the look-ahead has to cover at least that.
  const int detectorDelay = truePeakHistory_.empty() ? 0 : kTruePeakDelay;
  const int lookahead =
      std::max(framesOf(format_.fast ? kFastSeconds : kLookaheadSeconds), detectorDelay);
  if (latencyCountdown_ < 0) latencyCountdown_ = lookahead;

  const int release = framesOf(kReleaseSeconds);
  // At 15 dB per second and 48 kHz the step is about 0.999964, so the gain rises by a factor of
  // 1.000036 per frame and falls four times as fast, at 60 dB per second.
  const double step = std::pow(0.5, releaseRate_ / (format_.sampleRate * kDecibelsPerHalving));
  // The extra frame matches AdvanceEnvelope, which reaches a point in the frame before its
  // position. With a look-ahead of 480 and no detector delay, a peak in frame 0 gets position 481
  // and its gain is reached in frame 480, just as that sample comes out.
  return {.peakDistance = lookahead - detectorDelay + 1,
          .ramps = {.attack = framesOf(format_.fast ? kFastSeconds : kAttackSeconds),
                    .hold = format_.fast ? release : 0,
                    .release = release},
          .rise = 2.0 - step,
          .fall = std::pow(step, kFallToRiseRatio)};
}

double LookaheadLimiter::NextPeak(const LimiterBlock& block, int frame) {
  double peak = 0.0;
  if (frame < block.frames) {
    const double* input = block.samples + static_cast<size_t>(frame) * block.stride;
    for (int channel = 0; channel < format_.channels; ++channel) {
      const double sample = UsableSample(input[channel]);
      peak = std::max({peak, std::abs(sample), PushTruePeak(channel, sample)});
    }
    // Renewed by each input frame, so that a drain pushes just enough silence to bring out the
    // peaks still inside the detector.
    unreportedFrames_ = kTruePeakDelay;
  } else if (unreportedFrames_ > 0) {
    for (int channel = 0; channel < format_.channels; ++channel) {
      peak = std::max(peak, PushTruePeak(channel, 0.0));
    }
    --unreportedFrames_;
  }
  return peak;
}

double LookaheadLimiter::PushTruePeak(int channel, double sample) {
  if (truePeakHistory_.empty()) return 0.0;
  return Loudness_TruePeakPush(truePeakHistory_[channel], sample,
                               Loudness_NeedsFourTimes(format_.sampleRate));
}

void LookaheadLimiter::AdvanceEnvelope(int frame) {
  const GainPoint* target = points_.Locate(0);
  if (!target) return;
  // Dividing what is left by the frames left gives a straight line. From 1.0 towards 0.7 at
  // position 3, frames 0 and 1 give 0.9 and 0.8, and frame 2 takes the point's gain itself, free
  // of rounding, and drops the point.
  if (target->position > frame + 1) {
    envelopeGain_ += (target->gain - envelopeGain_) / (target->position - frame);
    return;
  }
  envelopeGain_ = target->gain;
  points_.PopFront();
}

// The smoothed gain trails the envelope, so that a lone peak is soon forgotten, while long
// limiting is released slowly.
double LookaheadLimiter::NextGain(const Timing& timing) {
  // The result is the lower of the two gains, so smoothing can hold the output down longer but
  // can't lift it above the envelope that keeps peaks under the ceiling.
  if (smoothedGain_ > envelopeGain_) {
    smoothedGain_ = std::max(envelopeGain_, smoothedGain_ * timing.fall);
    return envelopeGain_;
  }
  const double gain = smoothedGain_;
  smoothedGain_ = gain * timing.rise > kSafetyMargin ? 1.0 : gain * timing.rise;
  return gain;
}

void LookaheadLimiter::Emit(const LimiterBlock& block, int outputFrame, double gain) {
  double* output = block.samples + static_cast<size_t>(outputFrame) * block.stride;
  for (int channel = 0; channel < format_.channels; ++channel) {
    output[channel] = UsableSample(delayLine_[readPosition_ + channel]) * gain;
  }
  readPosition_ += block.stride;
  if (block.gainOut) block.gainOut[outputFrame] = gain;
}

void LookaheadLimiter::EndBlock(int framesRun, int stride) {
  // Waiting until half is spent keeps the cost of moving linear in the length of the stream.
  if (readPosition_ >= delayLine_.size() / 2) {
    delayLine_.erase(delayLine_.begin(), delayLine_.begin() + readPosition_);
    readPosition_ = 0;
  }
  bufferedFrames_ = HeldFrames(stride);
  for (size_t index = 0; index < points_.Size(); ++index) {
    points_.Locate(index)->position -= framesRun;
  }
}

// The delay line stores whole strides, unused channels included, so the stride has to stay the
// same while frames are held.
int LookaheadLimiter::HeldFrames(int stride) const {
  return static_cast<int>((delayLine_.size() - readPosition_) / stride);
}
