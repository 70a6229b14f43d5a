// Feeding the meter. Its readings are in loudness_readings.cpp.
#include "analysis/loudness_meter.h"

#include <algorithm>
#include <bit>

namespace {

using Kind = LoudnessMeterKind;

constexpr double kShortWindowSeconds = 0.4;
constexpr double kLongWindowSeconds = 3.0;
constexpr double kStepsPerWindow = 16.0;
constexpr double kShortestStepSeconds = 0.025;
constexpr double kLongestStepSeconds = 0.05;

// Valid kinds are single bits from 4 to 1024, so a combination such as 12 falls back to Rms, as
// does StereoRms when there is no second channel.
Kind UsableKind(Kind kind, int channelCount) {
  const bool known =
      kind >= Kind::Rms && kind <= Kind::Range && std::has_single_bit(static_cast<uint32_t>(kind));
  return !known || (kind == Kind::StereoRms && channelCount < 2) ? Kind::Rms : kind;
}

double WindowOf(Kind kind, double callersWindow) {
  switch (kind) {
    case Kind::Rms:
    case Kind::StereoRms:
      return callersWindow > 0.0 ? callersWindow : kShortWindowSeconds;
    case Kind::MeanRms:
    case Kind::Momentary:
    case Kind::Integrated:
      return kShortWindowSeconds;
    default:
      return kLongWindowSeconds;
  }
}

double SumOfSquares(const SampleBlock& block, int channel, int firstFrame, int frames) {
  double sum = 0.0;
  for (int frame = firstFrame; frame < firstFrame + frames; ++frame) {
    const double sample = UsableSample(*block.At(channel, frame));
    sum += sample * sample;
  }
  return sum;
}

void TakeLevel(LevelReading& levels, double level) {
  levels = {level, std::max(levels.maximum, level)};
}

}  // namespace

bool LoudnessMeter::AnalyzeBlock(const SampleBlock& block, Kind kind,
                                 const MeterSettings& settings) {
  // The comparison below needs the usable kind, since that is what Reset stores; an unknown kind
  // would otherwise start a new measurement with every block. It also means that a mono block fed
  // to a StereoRms meter turns it into an Rms meter, with a full reset.
  kind = UsableKind(kind, block.channelCount);
  const double windowSeconds = WindowOf(kind, settings.windowSeconds);
  if (kind != kind_ || windowSeconds != windowSeconds_) RequestReset(true);
  if (block.channelCount != channelCount_ || block.sampleRate != sampleRate_) RequestReset(false);
  if (resetState_ != ResetState::Running) {
    Reset(block.channelCount, block.sampleRate, kind, windowSeconds);
  }
  if (!window_.IsUsable()) return false;

  const bool hasSamples = block.HasSamples();
  bool producedLevel = false;
  // Each pass stops at the end of a sub-block at the latest, so one block can complete several
  // windows or none. A block without samples still moves the window on, with zero energy.
  for (int frame = 0; frame < block.frames;) {
    const int frames = std::min(window_.FramesLeftInSubBlock(), block.frames - frame);
    const EnergyPair energy = hasSamples ? Energy(block, frame, frames, settings) : EnergyPair{};
    frame += frames;
    if (!window_.Add(energy, frames)) continue;
    TakeWindow(hasSamples);
    producedLevel = true;
  }
  return producedLevel;
}

void LoudnessMeter::RequestReset(bool full) {
  // Relies on the order of ResetState: a restart requested after a full reset doesn't weaken it.
  resetState_ = std::max(resetState_, full ? ResetState::Full : ResetState::Restart);
}

double LoudnessMeter::StepSeconds() const {
  // A window of 0.4 s moves by 25 ms; one of 3 s would give 187.5 ms and is held to 50 ms.
  return std::clamp(windowSeconds_ / kStepsPerWindow, kShortestStepSeconds, kLongestStepSeconds);
}

void LoudnessMeter::Reset(int channelCount, int sampleRate, Kind kind, double windowSeconds) {
  channelCount_ = channelCount;
  sampleRate_ = sampleRate;
  kind_ = kind;
  windowSeconds_ = windowSeconds;
  // The new kind and window have to be stored by now: ClearStatistics picks the histograms by
  // kind, and StepSeconds reads the window. A mere restart keeps the maxima and the histograms.
  if (resetState_ == ResetState::Full) ClearStatistics();
  resetState_ = ResetState::Running;

  for (LevelReading& levels : levels_) levels.current = kNoLevel;
  gated_ = {};
  windowsSeen_ = 0;
  window_.Restart(windowSeconds, StepSeconds(), sampleRate);
  channelFilters_.Prepare(IsWeighted() ? channelCount : 0, sampleRate);
}

void LoudnessMeter::ClearStatistics() {
  levels_ = {};
  latchedValues_.fill(kNoLevel);
  range_ = {};
  relativeGate_ = kAbsoluteGate;
  histogramEnergy_.Release();
  histogramCount_.Release();
  // The integrated mean needs energies and counts, a range only counts. The integrated bins reach
  // from -121.2 to 32.4, well below the gate at -70, so that levels can later be gated as if they
  // were louder. A failed allocation is not reported here; the counting methods check for the bins
  // and skip the window.
  if (kind_ == Kind::Integrated) {
    histogramEnergy_.Allocate(kIntegratedBins.binCount);
    histogramCount_.Allocate(kIntegratedBins.binCount);
  } else if (HasRange()) {
    histogramCount_.Allocate(kRangeBins.binCount);
  }
  if (keepHistory_) levelHistory_.Restart(1);
}

// What some frames add to the window's two sums. Only StereoRms uses the second.
EnergyPair LoudnessMeter::Energy(const SampleBlock& block, int firstFrame, int frames,
                                 const MeterSettings& settings) {
  const bool needsFilters = IsWeighted() && !settings.preWeighted;
  if (needsFilters && !channelFilters_.IsPrepared()) return EnergyPair{};

  EnergyPair energy = needsFilters ? channelFilters_.Energy(block, firstFrame, frames)
                                   : UnfilteredEnergy(block, firstFrame, frames);
  for (size_t sum = 0; sum < energy.size(); ++sum) {
    // Gains apply to amplitudes and these are energies, hence the square: a gain of 2 makes the
    // energy 4 times as large.
    energy[sum] *= settings.gains[sum] * settings.gains[sum];
  }
  return kind_ == Kind::StereoRms ? energy : EnergyPair{energy[0] + energy[1], 0.0};
}

EnergyPair LoudnessMeter::UnfilteredEnergy(const SampleBlock& block, int firstFrame,
                                           int frames) const {
  EnergyPair energy{};
  const int channels = kind_ == Kind::StereoRms ? 2 : block.channelCount;
  for (int channel = 0; channel < channels; ++channel) {
    // Weighted kinds get here only with samples weighted beforehand. Channels of zero weight are
    // left out, and the others are summed without a further factor.
    if (IsWeighted() && ChannelWeight(channel, channels) == 0.0) continue;
    energy[channel % 2] += SumOfSquares(block, channel, firstFrame, frames);
  }
  return energy;
}

void LoudnessMeter::TakeWindow(bool hadSamples) {
  const double meanSquare = window_.MeanSquare(0);
  const double level = IsWeighted() ? WeightedLevel(meanSquare) : UnweightedLevel(meanSquare);
  TakeLevel(levels_[0], level);

  if (kind_ == Kind::StereoRms) TakeLevel(levels_[1], UnweightedLevel(window_.MeanSquare(1)));
  if (kind_ == Kind::MeanRms) gated_.Add(meanSquare);
  if (kind_ == Kind::Integrated) CountForIntegration(level, meanSquare);
  // Windows completed by a block without samples stay out of the range, though they still count
  // for the other statistics.
  if (HasRange() && hadSamples) CountForRange(level, meanSquare);

  if (keepHistory_) levelHistory_.Add({&level, 1});
  hasNewValue_ = true;
}

void LoudnessMeter::CountForRange(double level, double meanSquare) {
  // Counted before the level is looked at, so quiet windows help to fill the window too. The count
  // stops at the number of sub-blocks, and until it gets there the level is not used, as part of
  // the window is still empty.
  windowsSeen_ = std::min(windowsSeen_ + 1, window_.SubBlockCount());
  const bool windowHasFilled = windowsSeen_ == window_.SubBlockCount();
  const int bin = kRangeBins.BinOf(level);
  if (!windowHasFilled || bin < 0 || !histogramCount_.IsAllocated()) return;
  histogramCount_.Add(bin, 1);
  if (kind_ == Kind::Range) gated_.Add(meanSquare);
}

void LoudnessMeter::CountForIntegration(double level, double meanSquare) {
  const int bin = kIntegratedBins.BinOf(level);
  if (bin < 0 || !HasEnergyBins()) return;
  histogramEnergy_.Add(bin, meanSquare);
  histogramCount_.Add(bin, 1);
  // Quieter windows are kept in the histograms but not in this sum. A level of -80 goes to bin
  // 412, below the gate's bin 512, while -23 goes to bin 982 and counts in both.
  if (bin >= kIntegratedBins.gateBin) gated_.Add(meanSquare);
}
