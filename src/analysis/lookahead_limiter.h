// Keeps a stream under a ceiling. The audio is delayed, so that the gain can ramp down before a
// peak comes out.
#pragma once

#include <vector>

#include "analysis/gain_envelope.h"
#include "analysis/true_peak.h"

struct LimiterFormat {
  int channels = 0;
  int sampleRate = 0;
  bool truePeak = false;  // Also limits the peaks between samples.
  bool fast = false;      // 1.2 ms of look-ahead and a hold, in place of 10 ms and none.

  bool operator==(const LimiterFormat&) const = default;
};

// Interleaved frames that are processed in place. Values beyond the format's channels are left.
struct LimiterBlock {
  double* samples = nullptr;
  int stride = 0;
  int frames = 0;             // Of input; 0 drains the delay line, which ends the stream.
  int maxFrames = 0;          // The room in `samples` when draining.
  double* gainOut = nullptr;  // Optional: receives the gain of each output frame.
};

class LookaheadLimiter {
 public:
  static constexpr double kDefaultReleaseRate = 15.0;  // dB per second.

  // Drops the buffered frames; the latency starts again. So does a change of format.
  void Reset();
  // How fast the gain recovers after long limiting; clamped to 1..150.
  void SetReleaseRate(double decibelsPerSecond);
  double ReleaseRate() const { return releaseRate_; }
  int BufferedFrames() const { return bufferedFrames_; }

  // Returns the number of frames written to the start of the block. When the input cannot be
  // buffered that is 0, and nothing has changed.
  int Process(const LimiterBlock& block, const LimiterFormat& format, double ceiling);

  // Lowers the envelope, which stands at `current`, to pass through `peak`. False when it is low
  // enough there already.
  static bool AddGainPoint(GainPoints& points, const GainPoint& current, const GainPoint& peak,
                           const GainRamps& ramps);

 private:
  struct Timing;

  bool AcceptInput(const LimiterBlock& block, const LimiterFormat& format);
  Timing PrepareTiming();
  double NextPeak(const LimiterBlock& block, int frame);
  double PushTruePeak(int channel, double sample);
  void AdvanceEnvelope(int frame);
  double NextGain(const Timing& timing);
  void Emit(const LimiterBlock& block, int outputFrame, double gain);
  void EndBlock(int framesRun, int stride);
  int HeldFrames(int stride) const;

  double releaseRate_ = kDefaultReleaseRate;
  LimiterFormat format_;
  double envelopeGain_ = 1.0;
  double smoothedGain_ = 1.0;
  GainPoints points_;
  std::vector<TruePeakHistory> truePeakHistory_;
  int unreportedFrames_ = 0;  // Input whose true peak the detector still holds back.
  std::vector<double> delayLine_;
  size_t readPosition_ = 0;
  int latencyCountdown_ = -1;  // Frames to run before output starts; negative until known.
  int bufferedFrames_ = 0;
};
