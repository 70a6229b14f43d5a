/*
 * Committed input gathers in one interleaved buffer, is turned one splice at a time into queued
 * output, and leaves through TakeOutput. Two positions in the input drive this: one advances by
 * the pitch and says what is heard, the other by the tempo and says where the sound ought to be. A
 * splice reads on at the first while fading over to a spot that brings it back near the second.
 */
#include "host/audio/splicing_shifter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/audio/interpolation.h"

namespace host {
namespace {

constexpr double kSpliceSeconds = 0.02;
constexpr double kSearchSeconds = 0.01;  // To either side; covers a period of 50 Hz.
constexpr int kComparedPoints = 96;
constexpr double kLargestFactor = 64.0;

// fmax and fmin prefer a number over a NaN, so a NaN factor ends up as 1/64, as zero does.
double UsableFactor(double factor) {
  return std::fmin(std::fmax(factor, 1.0 / kLargestFactor), kLargestFactor);
}

class SplicingShifter final : public HostPitchShifter {
 public:
  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  void SetSampleRate(double hertz) override { sampleRate_ = hertz; }
  void SetPitchFactor(double factor) override { pitch_ = UsableFactor(factor); }
  void SetTempoFactor(double factor) override { tempo_ = UsableFactor(factor); }
  int Control(int, void*, void*, void*) override { return 0; }

  void SetChannelCount(int channels) override {
    // Samples kept under the old count would be read with the wrong stride.
    if (channels != channels_) Reset();
    channels_ = std::max(channels, 1);
  }

  void Reset() override {
    input_.clear();
    output_.clear();
    readPosition_ = duePosition_ = 0.0;
    ended_ = false;
  }

  double* GetInputBuffer(int frames) override {
    offered_.resize(static_cast<size_t>(std::max(frames, 1)) * channels_);
    return offered_.data();
  }

  // `frames` must not exceed what the last GetInputBuffer asked for, with the channel count
  // unchanged in between. Committing after EndInput reopens the stream.
  void CommitInput(int frames) override {
    input_.insert(input_.end(), offered_.begin(), offered_.begin() + frames * channels_);
    ended_ = false;
  }

  void EndInput() override { ended_ = true; }

  // Returns fewer frames than asked when the input runs short. Splices append whole frames, so no
  // frame is split.
  int TakeOutput(int frames, double* output) override {
    const size_t wanted = static_cast<size_t>(frames) * channels_;
    while (output_.size() < wanted && CanSplice()) Splice();
    const size_t taken = std::min(wanted, output_.size());
    std::copy_n(output_.begin(), taken, output);
    output_.erase(output_.begin(), output_.begin() + taken);
    return static_cast<int>(taken / channels_);
  }

 private:
  InterleavedAudio Input() const { return {input_, channels_}; }
  int SpliceFrames() const { return std::max(static_cast<int>(kSpliceSeconds * sampleRate_), 1); }
  int SearchFrames() const { return static_cast<int>(kSearchSeconds * sampleRate_); }
  // How far one splice reads.
  double Span() const { return SpliceFrames() * pitch_; }
  // From where reading would end the next splice exactly on time.
  double IdealStart() const {
    // At 48000 Hz a splice is 960 frames. With tempo 2 and pitch 1 the first one must end at 1920
    // and reads 960, so it should start at 960.
    return std::max(duePosition_ + SpliceFrames() * tempo_ - Span(), 0.0);
  }

  bool CanSplice() const {
    if (ended_) return duePosition_ < Input().Frames();
    // Both the place being left and the furthest candidate need a whole splice of input, plus the
    // reach of the interpolation.
    const double furthestStart = std::max(readPosition_, IdealStart() + SearchFrames());
    return furthestStart + Span() + InterleavedAudio::kReach < Input().Frames();
  }

  double Difference(ptrdiff_t first, ptrdiff_t second) const {
    const InterleavedAudio input = Input();
    const auto stride = static_cast<ptrdiff_t>(Span() / kComparedPoints);
    double sum = 0.0;
    for (ptrdiff_t offset = 0, point = 0; point < kComparedPoints; ++point, offset += stride) {
      for (int channel = 0; channel < channels_; ++channel) {
        const double gap = input.At(first + offset, channel) - input.At(second + offset, channel);
        sum += gap * gap;
      }
    }
    return sum;
  }

  // The jump, in whole frames, that lands near the ideal start and is heard the least.
  ptrdiff_t BestJump() const {
    const auto from = static_cast<ptrdiff_t>(readPosition_);
    const auto ideal = static_cast<ptrdiff_t>(IdealStart());
    // Small drift is left alone; with a jump of 0 the fade changes nothing.
    if (std::abs(ideal - from) <= SearchFrames()) return 0;

    ptrdiff_t best = ideal;
    double least = Difference(from, ideal);
    for (ptrdiff_t to = std::max<ptrdiff_t>(ideal - SearchFrames(), 0); to < ideal + SearchFrames();
         ++to) {
      const double difference = Difference(from, to);
      // Only a strictly better match wins, so the ideal start stays when the candidates are equal,
      // as in silence.
      if (difference >= least) continue;
      least = difference;
      best = to;
    }
    return best - from;
  }

  void Splice() {
    const InterleavedAudio input = Input();
    const ptrdiff_t jump = BestJump();
    const int length = SpliceFrames();
    for (int frame = 0; frame < length && !(ended_ && duePosition_ >= input.Frames()); ++frame) {
      // Reaches 1 on the last frame, so the next splice can read on from the new place without a
      // step.
      const double fade = (frame + 1.0) / length;
      for (int channel = 0; channel < channels_; ++channel) {
        const double before = input.Between(readPosition_, channel);
        output_.push_back(before + fade * (input.Between(readPosition_ + jump, channel) - before));
      }
      readPosition_ += pitch_;
      duePosition_ += tempo_;
    }
    readPosition_ += jump;
    DropSpentInput();
  }

  void DropSpentInput() {
    // Keeps what the next splice may read: from the current position, or from the earliest
    // candidate if that comes first.
    const double needed = std::min(readPosition_, IdealStart() - SearchFrames());
    const auto spent = std::clamp<ptrdiff_t>(
        static_cast<ptrdiff_t>(needed) - InterleavedAudio::kReach, 0, Input().Frames());
    input_.erase(input_.begin(), input_.begin() + spent * channels_);
    // Both positions count from the front of `input_`, so they move with it.
    readPosition_ -= spent;
    duePosition_ -= spent;
  }

  double sampleRate_ = 48000.0;
  int channels_ = 1;
  double pitch_ = 1.0;
  double tempo_ = 1.0;

  std::vector<double> offered_;
  std::vector<double> input_;
  std::vector<double> output_;
  double readPosition_ = 0.0;  // In frames of `input_`; advances by the pitch.
  double duePosition_ = 0.0;   // Advances by the tempo.
  bool ended_ = false;
};

}  // namespace

PitchShifterPtr MakeSplicingShifter() {
  return PitchShifterPtr(new SplicingShifter);
}

}  // namespace host
