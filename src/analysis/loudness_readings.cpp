// Reading, merging and finishing a LoudnessMeter.
#include <algorithm>
#include <cmath>

#include "analysis/loudness_meter.h"

namespace {

using Kind = LoudnessMeterKind;

constexpr double kIntegratedRelativeGate = -10.0;
constexpr double kRangeRelativeGate = -20.0;
constexpr int kFewestWindowsForRange = 20;
constexpr int kQuietFractionOfRange = 10;  // The quietest tenth is left out,
constexpr int kLoudFractionOfRange = 20;   // and the loudest twentieth.

// How many bins are passed before the one in which the running sum reaches `count`.
template <class Iterator>
int BinsBeforeCount(Iterator first, Iterator last, int64_t count) {
  // `count` is used up in place, and the search stops at the bin that brings it to zero or below.
  // With bins 3, 4, 5 and a count of 5, the remainder goes to 2 and then to -2, so one bin is
  // passed. A sum that falls short passes them all.
  const Iterator reached = std::find_if(first, last, [&](int64_t bin) {
    count -= bin;
    return count <= 0;
  });
  return static_cast<int>(reached - first);
}

}  // namespace

LevelReading LoudnessMeter::Reading(const LevelReading& levels) const {
  // The two halves follow different rules: the current level needs the Running state, while the
  // maximum is held back in the Full state alone.
  return {resetState_ == ResetState::Running ? levels.current : kNoLevel,
          resetState_ == ResetState::Full ? kNoLevel : levels.maximum};
}

double LoudnessMeter::GetValue() {
  if (resetState_ == ResetState::Full) return kNoLevel;
  LatchValues();
  return latchedValues_[0];
}

double LoudnessMeter::GetSecondValue() {
  if (resetState_ == ResetState::Full) return kNoLevel;
  // The second value changes only for StereoRms. For the other kinds LatchValues leaves this slot
  // as it was, so there is nothing to bring up to date.
  if (kind_ == Kind::StereoRms) LatchValues();
  return latchedValues_[1];
}

std::optional<LevelRange> LoudnessMeter::GetRange() {
  if (resetState_ == ResetState::Full || !HasRange()) return std::nullopt;
  LatchValues();
  return range_;
}

void LoudnessMeter::LatchValues() {
  // Readings are computed on demand, once for each change, so repeated calls to the getters don't
  // walk the histograms again.
  if (!hasNewValue_) return;
  hasNewValue_ = false;
  if (HasRange()) {
    range_ = ComputeRange();
    latchedValues_[0] = range_.width;
  } else if (kind_ == Kind::Integrated) {
    latchedValues_[0] = IntegratedLoudness();
  } else if (kind_ == Kind::MeanRms) {
    latchedValues_[0] = UnweightedLevel(gated_.Mean());
  } else if (kind_ != Kind::None) {
    latchedValues_ = {levels_[0].maximum, levels_[1].maximum};
  }
}

LoudnessMeter::EnergySum LoudnessMeter::SumBinsFrom(size_t firstBin) const {
  return {histogramEnergy_.SumFrom(firstBin), histogramCount_.SumFrom(firstBin)};
}

double LoudnessMeter::IntegratedLoudness(double gateOffset) {
  if (resetState_ == ResetState::Full || kind_ != Kind::Integrated) return kNoLevel;
  if (gated_.count <= 0 || !HasEnergyBins()) return kNoLevel;

  const auto [binCount, gateBin] = kIntegratedBins;
  // A positive offset lowers the gate and a negative one raises it. The result is held within 0
  // and `binCount` before the cast, because casting a negative double to size_t is undefined. A
  // NaN becomes 0 in fmax.
  const double movedGate = gateBin - gateOffset * BinLayout::kBinsPerDecibel;
  const auto movedGateBin = static_cast<size_t>(std::fmin(std::fmax(movedGate, 0.0), binCount));
  // Without an offset the running sum already holds the answer, and the histogram is read only for
  // the second gate.
  const EnergySum aboveAbsolute = gateOffset == 0.0 ? gated_ : SumBinsFrom(movedGateBin);
  if (aboveAbsolute.IsEmpty()) return kNoLevel;

  // The second gate hangs on the mean of what passed the first: a mean of -23 puts it at -33. It
  // is never allowed below the absolute gate.
  const double gate = LoudnessOfEnergy(aboveAbsolute.Mean()) + kIntegratedRelativeGate;
  relativeGate_ = std::max(gate, kAbsoluteGate);
  const EnergySum aboveRelative = SumBinsFrom(kIntegratedBins.BinOf(relativeGate_));
  return aboveRelative.IsEmpty() ? kNoLevel : LoudnessOfEnergy(aboveRelative.Mean());
}

LevelRange LoudnessMeter::ComputeRange() const {
  if (resetState_ == ResetState::Full || !HasRange()) return {};
  int firstBin = 0;
  if (kind_ == Kind::Range) {
    if (gated_.count <= 0) return {};
    // The other kinds with a range start at bin 0. Here a very quiet mean could give a bin before
    // the first, hence the lower limit.
    firstBin = std::max(kRangeBins.BinOf(LoudnessOfEnergy(gated_.Mean()) + kRangeRelativeGate), 0);
  }
  const int64_t windows = histogramCount_.SumFrom(firstBin);
  // From 20 windows on, the two divisions below give at least 2 and 1, so neither search starts
  // with a count of zero.
  if (windows < kFewestWindowsForRange) return {};

  const auto bins = histogramCount_.From(firstBin);
  const int below = BinsBeforeCount(bins.begin(), bins.end(), windows / kQuietFractionOfRange);
  const int above = BinsBeforeCount(bins.rbegin(), bins.rend(), windows / kLoudFractionOfRange);
  const double low = kRangeBins.LowerEdge(firstBin + below);
  // `above` counts down from the top bin, so 0 means the top bin itself. `below` counts up from
  // `firstBin`, which is why that is added back.
  const double high = kRangeBins.LowerEdge(kRangeBins.binCount - 1 - above);
  return {low, high, high - low};
}

bool LoudnessMeter::MergeFrom(const LoudnessMeter& other, double gainDecibels) {
  // A meter without a kind takes over the other's, so an empty one can serve as the start of a
  // merge.
  if (kind_ == Kind::None) {
    kind_ = other.kind_;
    resetState_ = ResetState::Running;
  }
  if (kind_ != other.kind_) return false;
  hasNewValue_ = true;

  if (const double maximum = other.levels_[0].maximum; maximum > kNoLevel) {
    levels_[0].maximum = std::max(levels_[0].maximum, maximum + gainDecibels);
  }
  // Energy grows with the square of amplitude: about 6 dB doubles the amplitude and makes the
  // energy four times as large. Counts of windows keep a factor of 1.
  const double powerGain = std::pow(YVK_DBToAmplitude(gainDecibels), 2.0);
  gated_.energy += other.gated_.energy * powerGain;
  gated_.count += other.gated_.count;
  const bool energyMerged = histogramEnergy_.Merge(other.histogramEnergy_, gainDecibels, powerGain);
  const bool countsMerged = histogramCount_.Merge(other.histogramCount_, gainDecibels, 1);
  // Both merges run before their results are combined, so a failure of the first does not skip the
  // second. The sums above are merged by then, even when this returns false.
  return energyMerged && countsMerged;
}

void LoudnessMeter::Finish() {
  // Latching has to come before the releases, since it reads the histograms. Afterwards the
  // getters answer from the latched values.
  if (resetState_ != ResetState::Full) LatchValues();
  channelFilters_.Release();
  window_.Release();
  histogramEnergy_.Release();
  histogramCount_.Release();
  levelHistory_.Finish();
}
