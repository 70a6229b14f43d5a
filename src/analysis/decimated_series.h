// A picture of a stream of any length in bounded memory: each entry holds the extreme of a group of
// values, and whenever the entries run out, neighbours are joined and the groups grow twice as
// long.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "analysis/try_resize.h"

// `Before` orders the values; an entry keeps the last in that order.
template <class Before>
class DecimatedSeries {
 public:
  static constexpr size_t kMaxEntries = 1024;

  // Empties the series. From now on an entry has `width` values, one for each channel.
  void Restart(size_t width) {
    values_.clear();
    if (!TryResize(group_, width)) group_.clear();
    groupFill_ = 0;
    groupLength_ = 1;
  }

  // Takes one value for each channel.
  void Add(std::span<const double> values) {
    for (size_t i = 0; i < Width(); ++i) {
      const auto value = static_cast<float>(values[i]);
      group_[i] = groupFill_ == 0 ? value : Extreme(group_[i], value);
    }
    if (++groupFill_ < groupLength_) return;
    AppendGroup();
    if (values_.size() == kMaxEntries * Width()) JoinNeighbours();
  }

  // Ends the last group: as an entry of its own when it is at least half full.
  void Finish() {
    if (groupFill_ > 0 && (values_.empty() || groupFill_ >= groupLength_ / 2)) AppendGroup();
    if (groupFill_ > 0) FoldGroupIntoLastEntry();
    values_.shrink_to_fit();
  }

  // Entry after entry, each with its channels side by side.
  std::span<const float> Values() const { return values_; }
  size_t Width() const { return group_.size(); }
  int GroupLength() const { return groupLength_; }

 private:
  static float Extreme(float a, float b) { return std::max(a, b, Before{}); }

  void AppendGroup() {
    groupFill_ = 0;
    if (!TryResize(values_, values_.size() + Width())) return;
    std::ranges::copy(group_, values_.end() - Width());
  }

  void FoldGroupIntoLastEntry() {
    groupFill_ = 0;
    const auto last = values_.end() - Width();
    std::transform(group_.begin(), group_.end(), last, last, Extreme);
  }

  void JoinNeighbours() {
    const size_t width = Width();
    for (size_t entry = 0; entry < kMaxEntries / 2; ++entry) {
      const float* pair = values_.data() + 2 * entry * width;
      for (size_t i = 0; i < width; ++i) {
        values_[entry * width + i] = Extreme(pair[i], pair[width + i]);
      }
    }
    values_.resize(values_.size() / 2);
    groupLength_ *= 2;
  }

  std::vector<float> values_;
  std::vector<float> group_;
  int groupFill_ = 0;
  int groupLength_ = 1;
};

using MaximumSeries = DecimatedSeries<std::less<>>;
using MinimumSeries = DecimatedSeries<std::greater<>>;
