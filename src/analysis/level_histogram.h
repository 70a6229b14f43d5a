// Sums kept by level, in bins of 0.1 dB, so that gates can be applied afterwards without keeping
// every window.
#pragma once

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "analysis/levels.h"
#include "analysis/try_resize.h"

// How the bins of a histogram lie on the scale of levels.
struct BinLayout {
  static constexpr double kBinsPerDecibel = 10.0;

  int binCount;
  int gateBin;  // The bin that begins at the absolute gate.

  // The bin at a fractional index: the top bin for all above it, -1 for all below the first.
  int BinAt(double index) const {
    return index > -1.0 ? static_cast<int>(std::min(index, binCount - 1.0)) : -1;
  }
  int BinOf(double level) const {
    return BinAt((level - kAbsoluteGate) * kBinsPerDecibel + gateBin);
  }
  double LowerEdge(int bin) const { return (bin - gateBin) / kBinsPerDecibel + kAbsoluteGate; }
};

inline constexpr BinLayout kIntegratedBins{1536, 512};
inline constexpr BinLayout kRangeBins{1024, 0};

template <class Value>
class LevelHistogram {
 public:
  // Zeroed bins. False, and no bins, when memory is short.
  bool Allocate(int binCount) {
    bins_.clear();
    return TryResize(bins_, binCount);
  }
  void Release() { ReleaseMemory(bins_); }
  bool IsAllocated() const { return !bins_.empty(); }

  void Add(int bin, Value value) { bins_[bin] += value; }
  std::span<const Value> From(size_t firstBin) const {
    return std::span(bins_).subspan(std::min(firstBin, bins_.size()));
  }
  Value SumFrom(size_t firstBin) const {
    const auto bins = From(firstBin);
    return std::accumulate(bins.begin(), bins.end(), Value{});
  }

  // Adds the bins of `other`, moved up by `decibels` and multiplied by `scale`.
  bool Merge(const LevelHistogram& other, double decibels, Value scale) {
    if (!other.IsAllocated()) return true;
    if (!IsAllocated() && !TryResize(bins_, other.bins_.size())) return false;
    const BinLayout layout{static_cast<int>(bins_.size()), 0};
    for (size_t source = 0; source < other.bins_.size(); ++source) {
      const int target = layout.BinAt(source + decibels * BinLayout::kBinsPerDecibel);
      if (target >= 0) Add(target, other.bins_[source] * scale);
    }
    return true;
  }

 private:
  std::vector<Value> bins_;
};
