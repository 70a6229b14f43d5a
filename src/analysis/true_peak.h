// Finds the peaks between samples with a 32-tap windowed-sinc interpolator.
#pragma once

#include <array>
#include <span>

inline constexpr int kTruePeakTaps = 32;

// A push reports on the interval that ends at the sample this many pushes old.
inline constexpr int kTruePeakDelay = 15;

// The last samples of one channel; silence at first.
class TruePeakHistory {
 public:
  // Returns the samples, oldest first and `sample` last.
  std::span<const float, kTruePeakTaps> Push(float sample) {
    samples_[oldest_] = samples_[oldest_ + kTruePeakTaps] = sample;
    oldest_ = (oldest_ + 1) % kTruePeakTaps;
    return std::span(samples_).subspan(oldest_).first<kTruePeakTaps>();
  }

 private:
  // A ring stored twice over, so that it can be read in one piece and nothing is ever moved.
  std::array<float, 2 * kTruePeakTaps> samples_{};
  unsigned oldest_ = 0;
};

// Four-times oversampling is needed below this rate; from there on two-times is enough.
inline constexpr int kTwoTimesOversamplingRate = 96000;

inline bool Loudness_NeedsFourTimes(int sampleRate) {
  return sampleRate < kTwoTimesOversamplingRate;
}

// Builds the shared coefficients unless that was done. Call it before the first push.
void Loudness_InitTruePeakTable();

// Takes the next sample and returns the largest magnitude of the interval kTruePeakDelay back.
double Loudness_TruePeakPush(TruePeakHistory& history, double sample, bool fourTimes);
