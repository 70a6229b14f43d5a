// Measures one kind of level of a stream: an RMS level in dB, or a loudness in LUFS after
// ITU-R BS.1770. Every reading is kNoLevel when there is nothing to report.
//
// The integrated loudness departs from the standard on purpose, and stored values rest on that:
// windows move by 25 ms, not 100 ms; the first ones count before they have filled; the relative
// gate works in steps of 0.1 LU; and see ChannelWeight.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "analysis/decimated_series.h"
#include "analysis/k_weighting.h"
#include "analysis/level_histogram.h"
#include "analysis/levels.h"
#include "analysis/sample_block.h"
#include "analysis/sliding_window.h"

// Each kind with its window and the final value that GetValue gives.
enum class LoudnessMeterKind : int32_t {
  None = -1,         // Of a meter that was never fed.
  Rms = 4,           // The caller's window; the maximum.
  StereoRms = 8,     // The same, for each of the first two channels.
  SlowRms = 16,      // 3 s; the maximum.
  MeanRms = 32,      // 0.4 s; the level of the mean energy.
  RmsRange = 64,     // 3 s; the range.
  Momentary = 128,   // 0.4 s, K-weighted like all that follow; the maximum.
  ShortTerm = 256,   // 3 s; the maximum.
  Integrated = 512,  // 0.4 s; the gated mean.
  Range = 1024,      // 3 s; the loudness range after EBU Tech 3342.
};

struct MeterSettings {
  double windowSeconds = 0.0;                // For Rms and StereoRms; 0.4 s when not positive.
  std::array<double, 2> gains = {1.0, 1.0};  // Linear, for the even and the odd channels.
  bool preWeighted = false;                  // The samples are K-weighted already.
};

struct LevelReading {
  double current = kNoLevel;
  double maximum = kNoLevel;
};

struct LevelRange {
  double low = kNoLevel;
  double high = kNoLevel;
  double width = kNoLevel;
};

class LoudnessMeter {
 public:
  explicit LoudnessMeter(bool keepHistory = false) : keepHistory_(keepHistory) {}

  // True when at least one window level was produced. Another kind or window starts a new
  // measurement; another channel count or rate restarts the window and keeps the statistics.
  bool AnalyzeBlock(const SampleBlock& block, LoudnessMeterKind kind,
                    const MeterSettings& settings = {});
  // Takes effect with the next block. Only a full reset forgets the statistics.
  void RequestReset(bool full);
  // Keeps the results and releases the working memory. Blocks are ignored until a reset.
  void Finish();
  // Adds the statistics of `other` as if its audio had been `gainDecibels` louder. False when the
  // kinds differ, or when a histogram had to be left out for lack of memory.
  bool MergeFrom(const LoudnessMeter& other, double gainDecibels);

  // The time between two window levels.
  double StepSeconds() const;
  LevelReading GetLevels() const { return Reading(levels_[0]); }
  // Of the second channel of a StereoRms meter, like GetSecondValue.
  LevelReading GetSecondLevels() const { return Reading(levels_[1]); }
  // The final value of the meter's kind, cached until the next window.
  double GetValue();
  double GetSecondValue();
  // The cached ComputeRange; nothing unless the kind has a range.
  std::optional<LevelRange> GetRange();
  // From the 10th to the 95th percentile of the gated levels.
  LevelRange ComputeRange() const;
  // With `gateOffset`, gated as audio that much louder would be.
  double IntegratedLoudness(double gateOffset = 0.0);
  // As of the last IntegratedLoudness.
  double RelativeGate() const { return relativeGate_; }
  const MaximumSeries& LevelHistory() const { return levelHistory_; }

 private:
  enum class ResetState { Running, Restart, Full };

  struct EnergySum {
    double energy = 0.0;
    int64_t count = 0;

    void Add(double meanSquare) { *this = {energy + meanSquare, count + 1}; }
    bool IsEmpty() const { return energy <= 0.0 || count <= 0; }
    double Mean() const { return count > 0 ? energy / static_cast<double>(count) : 0.0; }
  };

  bool IsWeighted() const { return kind_ >= LoudnessMeterKind::Momentary; }
  bool HasRange() const {
    return kind_ == LoudnessMeterKind::RmsRange || kind_ == LoudnessMeterKind::Range;
  }
  bool HasEnergyBins() const {
    return histogramEnergy_.IsAllocated() && histogramCount_.IsAllocated();
  }

  void Reset(int channelCount, int sampleRate, LoudnessMeterKind kind, double windowSeconds);
  void ClearStatistics();
  EnergyPair Energy(const SampleBlock& block, int firstFrame, int frames,
                    const MeterSettings& settings);
  EnergyPair UnfilteredEnergy(const SampleBlock& block, int firstFrame, int frames) const;
  void TakeWindow(bool hadSamples);
  void CountForRange(double level, double meanSquare);
  void CountForIntegration(double level, double meanSquare);

  LevelReading Reading(const LevelReading& levels) const;
  void LatchValues();
  EnergySum SumBinsFrom(size_t firstBin) const;

  LoudnessMeterKind kind_ = LoudnessMeterKind::None;
  ResetState resetState_ = ResetState::Full;
  int channelCount_ = 0;
  int sampleRate_ = 0;
  double windowSeconds_ = 0.0;

  KWeightingBank channelFilters_;
  SlidingWindow window_;
  int windowsSeen_ = 0;

  std::array<LevelReading, 2> levels_;
  EnergySum gated_;  // Of the windows above the absolute gate; for MeanRms, of all.
  LevelHistogram<double> histogramEnergy_;
  LevelHistogram<int64_t> histogramCount_;
  bool keepHistory_;
  MaximumSeries levelHistory_;

  bool hasNewValue_ = false;  // The latched values are stale.
  std::array<double, 2> latchedValues_ = {kNoLevel, kNoLevel};
  LevelRange range_;
  double relativeGate_ = kAbsoluteGate;
};
