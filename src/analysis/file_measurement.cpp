/*
 * Walks one source from start to end, at most one block per Step, collecting the largest magnitude
 * and, with a meter, the loudness. With loudness it reads samples from the outset; without, it
 * prepares the source's peaks and reads those, turning to samples when none come. Both paths end
 * in TakeBlock, which advances position_, and Remaining sizes the next request from there. The
 * source must have passed CanMeasure, whose limits bound the buffer and the integer sample rate.
 */
#include "analysis/file_measurement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/try_resize.h"

namespace {

constexpr int kBlockLength = 4096;  // Frames or peaks.
constexpr double kPeaksPerSecond = 4.0;
constexpr double kShortestSeconds = 0.001;
// A damaged header must not exhaust the memory and so end the whole batch.
constexpr int kMostChannels = 1024;

// Compares as doubles, so that a count too large for an int is cut to 4096 before the cast.
int BlockLength(double remaining) {
  return static_cast<int>(std::min<double>(remaining, kBlockLength));
}

}  // namespace

bool FileMeasurement::CanMeasure(PCM_source& source) {
  const double length = source.LengthSeconds();
  const double rate = source.SampleRateHz();
  const int channels = source.ChannelCount();
  return length >= kShortestSeconds && std::isfinite(length) && rate >= 1.0 &&
         rate <= std::numeric_limits<int>::max() && channels > 0 && channels <= kMostChannels;
}

// The channel count comes from the member, as the parameter is already moved from; source_ must
// stay declared before channels_.
FileMeasurement::FileMeasurement(SourcePtr source, bool measureLoudness,
                                 std::vector<double>& buffer)
    : source_(std::move(source)),
      channels_(source_->ChannelCount()),
      state_(measureLoudness ? State::ReadingSamples : State::PreparingPeaks),
      buffer_(buffer) {
  if (measureLoudness) meter_.emplace();
}

FileMeasurement::Progress FileMeasurement::Step() {
  if (!SizeBuffers()) return Progress::OutOfMemory;
  if (state_ == State::PreparingPeaks) return PreparePeaks();
  return state_ == State::ReadingPeaks ? ReadPeaks() : ReadSamples();
}

std::optional<double> FileMeasurement::Loudness() {
  const double loudness = meter_ ? meter_->IntegratedLoudness() : kNoLevel;
  return loudness > kNoLevel ? std::optional(loudness) : std::nullopt;
}

// Runs before every step, since the buffer is shared between measurements: it is only ever
// enlarged here, and the channel pointers are taken anew in case it has moved.
bool FileMeasurement::SizeBuffers() {
  const size_t values = static_cast<size_t>(channels_) * kBlockLength;
  if (buffer_.size() < values && !TryResize(buffer_, values)) return false;
  if (!TryResize(channelStarts_, channels_)) return false;
  PointAtChannels(channelStarts_, buffer_.data());
  return true;
}

FileMeasurement::Progress FileMeasurement::PreparePeaks() {
  // The first step may only start the work, so a short file gets a second before any waiting.
  const bool isFirstStep = !std::exchange(preparationBegun_, true);
  if (source_->PeakPrepStep()) return isFirstStep ? Progress::Working : Progress::Waiting;
  source_->PeakPrepFinish();
  state_ = State::ReadingPeaks;
  return ReadPeaks();
}

FileMeasurement::Progress FileMeasurement::ReadPeaks() {
  const double remaining = Remaining(kPeaksPerSecond);
  if (remaining <= 0.0) return Progress::Done;

  PeakBlockRequest request;
  request.startTime = position_;
  request.peaksPerSecond = kPeaksPerSecond;
  request.peaksWanted = BlockLength(remaining);
  request.channels = channels_;
  request.maxima = buffer_.data();
  source_->ReadPeaks(&request);

  // Keeps a count outside the request from reaching past the buffer in TakeBlock.
  const int delivered = std::clamp(request.peaksDelivered, 0, BlockLength(remaining));
  // Without peaks at the very start, the rest is read as samples; further on, an empty block ends
  // the measurement.
  if (delivered == 0 && position_ == 0.0) {
    state_ = State::ReadingSamples;
    return ReadSamples();
  }
  return TakeBlock(delivered, remaining, kPeaksPerSecond);
}

FileMeasurement::Progress FileMeasurement::ReadSamples() {
  const double sampleRate = source_->SampleRateHz();
  const double remaining = Remaining(sampleRate);
  if (remaining <= 0.0) return Progress::Done;

  SourceBlockRequest request;
  request.startTime = request.secondTime = position_;
  request.sampleRate = sampleRate;
  request.channels = channels_;
  request.framesWanted = BlockLength(remaining);
  request.samples = buffer_.data();
  source_->ReadBlock(&request);

  const int delivered = std::clamp(request.framesDelivered, 0, BlockLength(remaining));
  if (meter_) {
    meter_->AnalyzeBlock({.channels = channelStarts_.data(),
                          .channelCount = channels_,
                          .stride = channels_,
                          .frames = delivered,
                          .sampleRate = static_cast<int>(sampleRate)},
                         LoudnessMeterKind::Integrated);
  }
  return TakeBlock(delivered, remaining, sampleRate);
}

// Counted in whole seconds, rounded up: the source ends the file by delivering less.
double FileMeasurement::Remaining(double itemsPerSecond) const {
  // With 2.5 seconds left at 4 peaks per second this gives 3 * 4 = 12, more than the file holds.
  return std::trunc(std::ceil(source_->LengthSeconds() - position_) * itemsPerSecond);
}

FileMeasurement::Progress FileMeasurement::TakeBlock(int delivered, double remaining,
                                                     double itemsPerSecond) {
  // Returning before peak_ is touched keeps "no data" apart from silence, which gives 0.0.
  if (delivered == 0) return Progress::Done;
  const auto values = std::span(buffer_).first(static_cast<size_t>(delivered) * channels_);
  peak_ = std::max(peak_.value_or(0.0), LargestMagnitude(values));
  position_ += delivered / itemsPerSecond;
  // For 2500 seconds of peaks, delivered in full, 10000, 5904 and 1808 remain before the three
  // blocks; the third is the last.
  return remaining <= kBlockLength ? Progress::Done : Progress::Working;
}
