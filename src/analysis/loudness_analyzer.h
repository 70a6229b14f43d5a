// Measures a chosen set of statistics of one stream in a single pass.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/k_weighting.h"
#include "analysis/loudness_meter.h"
#include "analysis/sample_peaks.h"
#include "analysis/true_peak.h"
#include "foundation/flags.h"

// The two peaks are linear; the rest is in dB, LUFS or LU.
enum class Statistic : int32_t {
  SamplePeak = 1,  // With everything else in SamplePeaks.
  TruePeak = 2,
  MaxRms = 4,
  MaxSlowRms = 16,
  MeanRms = 32,
  RmsRange = 64,
  MaxMomentary = 128,
  MaxShortTerm = 256,
  Integrated = 512,
  LoudnessRange = 1024,
};

class LoudnessAnalyzer {
 public:
  // `keepHistory` turns on the waveform overview and the level history of the meters.
  explicit LoudnessAnalyzer(Flags<Statistic> options, bool keepHistory = false);

  // Ignores a block that is empty or has more than SamplePeaks::kMaxChannels channels.
  void Process(const SampleBlock& block);
  // A partial reset restarts windows and filters, and keeps all that was measured.
  void Reset(bool full);
  // Keeps the results and releases the working memory. Until a reset, only the sample peaks go on.
  void Finish();
  // Takes over the peaks of `other` as they are, and its levels raised by `gainDecibels`. False
  // when the options differ or a meter cannot be merged.
  bool MergeFrom(const LoudnessAnalyzer& other, double gainDecibels);

  // For a statistic that was not chosen: 0 for the peaks, kNoLevel for the rest.
  double GetValue(Statistic statistic);
  // The linear gain that brings a statistic to `target`; 1 when there is nothing to go by.
  double GetNormalizeGain(Statistic statistic, double target);
  // How often one of the two peaks went above full scale.
  int GetOverCount(Statistic statistic) const;
  double GetPositionSeconds() const;
  // Returns a channel's peak and multiplies the stored one by `factor`, so that a display decays.
  double TakeChannelPeak(int channel, double factor);
  const SamplePeaks& Peaks() const { return samplePeaks_; }

 private:
  enum MeterIndex { kRmsMeter, kSlowRmsMeter, kIntegratedMeter, kRangeMeter, kMeterCount };

  void ChangeFormat(int channels, int sampleRate);
  void PushTruePeak(TruePeakHistory& history, double sample);
  void MeasureTruePeak(const SampleBlock& block);
  void FlushTruePeaks();
  void MeasureLoudness(const SampleBlock& block);
  void Feed(MeterIndex meter, const SampleBlock& block, const MeterSettings& settings = {});

  Flags<Statistic> options_;
  bool keepHistory_;
  int channels_ = 0;
  int sampleRate_ = 0;
  int64_t position_ = 0;

  SamplePeaks samplePeaks_;
  std::vector<TruePeakHistory> truePeakHistories_;
  double truePeak_ = 0.0;
  int truePeakOvers_ = 0;

  std::array<std::optional<LoudnessMeter>, kMeterCount> meters_;
  KWeightingBank channelFilters_;  // Prepared when both loudness meters can share its output.
  std::vector<double> weightedBlock_;
};
