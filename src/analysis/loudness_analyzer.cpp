/*
 * Passes each block of a stream to the peak detectors and to up to four meters, and answers
 * queries from what they have gathered. The table of meters ties each statistic to the meter that
 * yields it, both when meters are built and when values are read. A new channel count or rate goes
 * through ChangeFormat, which restarts windows and filters before the block is measured. When both
 * loudness meters exist, the K-weighting is done once here and its output is fed to both.
 */
#include "analysis/loudness_analyzer.h"

#include <algorithm>

#include "analysis/try_resize.h"

namespace {

// Each meter yields two statistics: its maximum and its final value. In order of MeterIndex.
constexpr struct {
  LoudnessMeterKind kind;
  Statistic maximum;
  Statistic value;
} kMeters[] = {
    {LoudnessMeterKind::MeanRms, Statistic::MaxRms, Statistic::MeanRms},
    {LoudnessMeterKind::RmsRange, Statistic::MaxSlowRms, Statistic::RmsRange},
    {LoudnessMeterKind::Integrated, Statistic::MaxMomentary, Statistic::Integrated},
    {LoudnessMeterKind::Range, Statistic::MaxShortTerm, Statistic::LoudnessRange},
};

bool IsPeak(Statistic statistic) {
  return statistic == Statistic::SamplePeak || statistic == Statistic::TruePeak;
}

}  // namespace

// A meter is built when either of its statistics is chosen: MaxMomentary alone creates the
// integrated meter. GetValue relies on this when it uses a meter without checking that it exists.
LoudnessAnalyzer::LoudnessAnalyzer(Flags<Statistic> options, bool keepHistory)
    : options_(options), keepHistory_(keepHistory) {
  if (options.Has(Statistic::TruePeak)) Loudness_InitTruePeakTable();
  for (int meter = 0; meter < kMeterCount; ++meter) {
    if (options.Has(kMeters[meter].maximum) || options.Has(kMeters[meter].value)) {
      meters_[meter].emplace(keepHistory);
    }
  }
}

void LoudnessAnalyzer::Process(const SampleBlock& block) {
  if (block.frames <= 0 || block.stride == 0 || block.sampleRate <= 0) return;
  if (block.channelCount > SamplePeaks::kMaxChannels || !block.HasSamples()) return;
  // Also true for the first block and after a reset, since both leave the stored format at zero.
  if (block.channelCount != channels_ || block.sampleRate != sampleRate_) {
    ChangeFormat(block.channelCount, block.sampleRate);
  }

  if (options_.Has(Statistic::SamplePeak)) samplePeaks_.Add(block, position_, keepHistory_);
  if (!truePeakHistories_.empty()) MeasureTruePeak(block);
  Feed(kRmsMeter, block);
  Feed(kSlowRmsMeter, block);
  MeasureLoudness(block);
  position_ += block.frames;
}

void LoudnessAnalyzer::ChangeFormat(int channels, int sampleRate) {
  // The flush has to come before Reset, which zeroes the sample rate that PushTruePeak reads.
  FlushTruePeaks();
  Reset(false);
  channels_ = channels;
  sampleRate_ = sampleRate;
  // Resizing alone would keep the detector state of channels that exist in both formats.
  truePeakHistories_.clear();
  if (options_.Has(Statistic::TruePeak) && !TryResize(truePeakHistories_, channels)) {
    ReleaseMemory(truePeakHistories_);
  }
  // With only one of the two meters there is nothing to share, and that meter does its own
  // weighting.
  if (meters_[kIntegratedMeter] && meters_[kRangeMeter]) {
    channelFilters_.Prepare(channels, sampleRate);
  }
}

void LoudnessAnalyzer::PushTruePeak(TruePeakHistory& history, double sample) {
  const double peak = Loudness_TruePeakPush(history, sample, Loudness_NeedsFourTimes(sampleRate_));
  truePeak_ = std::max(truePeak_, peak);
  // Counted for each channel: a frame in which two channels report a peak above 1.0 adds 2.
  if (peak > 1.0) ++truePeakOvers_;
}

void LoudnessAnalyzer::MeasureTruePeak(const SampleBlock& block) {
  // Channel by channel within a frame: a history is then not read right after it was written.
  for (int frame = 0; frame < block.frames; ++frame) {
    for (int channel = 0; channel < block.channelCount; ++channel) {
      PushTruePeak(truePeakHistories_[channel], *block.At(channel, frame));
    }
  }
}

// Silence pushes the last frames out of the detector.
void LoudnessAnalyzer::FlushTruePeaks() {
  for (TruePeakHistory& history : truePeakHistories_) {
    for (int frame = 0; frame < kTruePeakDelay; ++frame) PushTruePeak(history, 0.0);
  }
}

void LoudnessAnalyzer::MeasureLoudness(const SampleBlock& block) {
  const size_t values = static_cast<size_t>(block.frames) * block.channelCount;
  // If the shared filters or the buffer are not available, both meters get the original block and
  // weight it themselves. Otherwise the copied block keeps its frame count and format, and only
  // its channel pointers and stride are turned to the weighted samples. The pointer array fits
  // because Process has refused blocks with too many channels.
  const bool shared = channelFilters_.IsPrepared() && TryResize(weightedBlock_, values);
  std::array<const double*, SamplePeaks::kMaxChannels> weightedChannels;
  SampleBlock input = block;
  if (shared) {
    channelFilters_.Weight(block, weightedBlock_.data());
    PointAtChannels(std::span(weightedChannels).first(channels_), weightedBlock_.data());
    input.channels = weightedChannels.data();
    input.stride = channels_;
  }
  Feed(kIntegratedMeter, input, {.preWeighted = shared});
  Feed(kRangeMeter, input, {.preWeighted = shared});
}

void LoudnessAnalyzer::Feed(MeterIndex meter, const SampleBlock& block,
                            const MeterSettings& settings) {
  if (meters_[meter]) meters_[meter]->AnalyzeBlock(block, kMeters[meter].kind, settings);
}

void LoudnessAnalyzer::Reset(bool full) {
  if (full) {
    samplePeaks_ = {};
    truePeakHistories_.clear();
    truePeak_ = 0.0;
    truePeakOvers_ = 0;
    position_ = 0;
  }
  for (auto& meter : meters_) {
    if (meter) meter->RequestReset(full);
  }
  // Zeroing the format makes the next block go through ChangeFormat even if its format is the same
  // as before.
  channels_ = sampleRate_ = 0;
}

void LoudnessAnalyzer::Finish() {
  for (auto& meter : meters_) {
    if (meter) meter->Finish();
  }
  // Has to precede the release of the histories, or the peaks of the last frames would be lost.
  FlushTruePeaks();
  ReleaseMemory(truePeakHistories_);
  channelFilters_.Release();
  ReleaseMemory(weightedBlock_);
  samplePeaks_.overviewMax.Finish();
  samplePeaks_.overviewMin.Finish();
}

bool LoudnessAnalyzer::MergeFrom(const LoudnessAnalyzer& other, double gainDecibels) {
  // Equal options mean that both analyzers have built the same meters, so the other's meter can be
  // used unchecked below. If a meter then fails to merge, the peaks and the meters before it have
  // already been merged.
  if (options_.Bits() != other.options_.Bits()) return false;
  samplePeaks_.peak = std::max(samplePeaks_.peak, other.samplePeaks_.peak);
  truePeak_ = std::max(truePeak_, other.truePeak_);
  for (int meter = 0; meter < kMeterCount; ++meter) {
    if (!meters_[meter]) continue;
    if (!meters_[meter]->MergeFrom(*other.meters_[meter], gainDecibels)) return false;
  }
  return true;
}

double LoudnessAnalyzer::GetValue(Statistic statistic) {
  if (!options_.Has(statistic)) return IsPeak(statistic) ? 0.0 : kNoLevel;
  if (statistic == Statistic::SamplePeak) return samplePeaks_.peak;
  if (statistic == Statistic::TruePeak) return truePeak_;
  for (int meter = 0; meter < kMeterCount; ++meter) {
    if (statistic == kMeters[meter].maximum) return meters_[meter]->GetLevels().maximum;
    if (statistic == kMeters[meter].value) return meters_[meter]->GetValue();
  }
  return kNoLevel;
}

double LoudnessAnalyzer::GetNormalizeGain(Statistic statistic, double target) {
  if (target <= kNoLevel) return 1.0;
  double value = GetValue(statistic);
  if (IsPeak(statistic)) {
    // Peaks are linear, so the target is converted and divided: a peak of 0.5 and a target of 0 dB
    // give 1.999998. Levels are subtracted in dB instead: from -23 to -16 is 7 dB, a gain of about
    // 2.24.
    return value > 0.0 ? YVK_DBToAmplitude(target) / value * kSafetyMargin : 1.0;
  }
  if (value <= kNoLevel) return 1.0;

  if (statistic == Statistic::Integrated) {
    // The gain moves quiet passages across the absolute gate, which changes the loudness itself.
    const double regated = meters_[kIntegratedMeter]->IntegratedLoudness(target - value);
    // If nothing passes the shifted gate, the loudness measured without the shift is kept.
    if (regated > kNoLevel) value = regated;
  }
  return YVK_DBToAmplitude(target - value);
}

int LoudnessAnalyzer::GetOverCount(Statistic statistic) const {
  if (statistic == Statistic::SamplePeak) return samplePeaks_.clippedFrames;
  return statistic == Statistic::TruePeak ? truePeakOvers_ : 0;
}

double LoudnessAnalyzer::GetPositionSeconds() const {
  return sampleRate_ > 0 ? static_cast<double>(position_) / sampleRate_ : 0.0;
}

double LoudnessAnalyzer::TakeChannelPeak(int channel, double factor) {
  if (channel < 0 || channel >= SamplePeaks::kMaxChannels) return 0.0;
  const double peak = samplePeaks_.channelPeak[channel];
  // With a stored peak of 0.8 and a factor of 0.5, this call returns 0.8 and leaves 0.4 for the
  // next; a factor of 0 starts afresh.
  samplePeaks_.channelPeak[channel] *= factor;
  return peak;
}
