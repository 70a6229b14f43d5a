#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "host/audio/host_source.h"
#include "host/audio/media_sources.h"

namespace host {
namespace {

// The sources below only read forwards, and start afresh at each jump. Playing backwards therefore
// fetches long stretches, so that they can settle.
constexpr double kReversedStretchSeconds = 0.5;

class SectionSource final : public HostSource {
 public:
  SectionSource(SourcePtr source, double start, double length, bool reverse)
      : source_(std::move(source)), start_(start), length_(length), reverse_(reverse) {}

  PCM_source* Clone() override {
    SourcePtr copy(source_->Clone());
    return copy ? new SectionSource(std::move(copy), start_, length_, reverse_) : nullptr;
  }
  const char* KindName() override { return kSectionKind; }
  double LengthSeconds() override { return length_; }
  PCM_source* WrappedSource() override { return source_.get(); }
  void SetWrappedSource(PCM_source* source) override {
    static_cast<void>(source_.release());
    source_.reset(source);
    reversed_.clear();
  }

  int IsReady() override { return source_->IsReady(); }
  const char* MediaPath() override { return source_->MediaPath(); }
  int ChannelCount() override { return source_->ChannelCount(); }
  double SampleRateHz() override { return source_->SampleRateHz(); }
  int ShowSourceProperties(void* parent) override { return source_->ShowSourceProperties(parent); }
  void PeakPrepReset(bool discardStored) override { source_->PeakPrepReset(discardStored); }
  int PeakPrepStart() override { return source_->PeakPrepStart(); }
  int PeakPrepStep() override { return source_->PeakPrepStep(); }
  void PeakPrepFinish() override { source_->PeakPrepFinish(); }
  // On the file's own time line, like those of the module's wrappers.
  void ReadPeaks(PeakBlockRequest* request) override { source_->ReadPeaks(request); }

  void ReadBlock(SourceBlockRequest* request) override {
    SourceBlockRequest inner = *request;
    inner.framesWanted = FramesBefore(length_, *request);
    inner.framesDelivered = 0;
    if (inner.framesWanted > 0) reverse_ ? ReadBackwards(inner) : ReadForwards(inner);
    request->framesDelivered = inner.framesDelivered;
  }

  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    if (code != SourceRequest::PlaybackHint || first || !second) {
      return source_->ControlRequest(code, first, second, third);
    }
    const double factor = *static_cast<double*>(second);
    start_ = start_ * factor;
    length_ = length_ * factor;
    return 1;
  }

 private:
  // What the samples in `reversed_` were fetched for.
  struct Fetch {
    double end = 0.0;
    double sampleRate = 0.0;
    int channels = 0;

    bool operator==(const Fetch&) const = default;
  };

  void ReadForwards(SourceBlockRequest& request) {
    request.startTime += start_;
    request.secondTime += start_;
    source_->ReadBlock(&request);
  }

  void ReadBackwards(SourceBlockRequest& request) {
    const Fetch fetch{start_ + length_, request.sampleRate, request.channels};
    const int64_t first = std::llround(request.startTime * request.sampleRate);
    const int64_t held = std::ssize(reversed_) / request.channels;
    if (fetch != fetch_ || first < firstHeld_ || first + request.framesWanted > firstHeld_ + held) {
      fetch_ = fetch;
      firstHeld_ = first;
      FetchStretch(request);
    }

    const int channels = request.channels;
    auto frame = reversed_.end() - (first - firstHeld_) * channels;
    for (int i = 0; i < request.framesWanted; ++i) {
      frame -= channels;
      std::copy_n(frame, channels, request.samples + i * channels);
    }
    request.framesDelivered = request.framesWanted;
  }

  // Reads, forwards, the stretch that ends `firstHeld_` frames before the section's end.
  void FetchStretch(SourceBlockRequest request) {
    const int atLeast = request.framesWanted;
    request.framesWanted = static_cast<int>(kReversedStretchSeconds * request.sampleRate);
    request.framesWanted = std::max(atLeast, FramesBefore(length_, request));
    reversed_.assign(static_cast<size_t>(request.framesWanted) * request.channels, 0.0);
    request.samples = reversed_.data();
    request.midiEvents = nullptr;
    request.startTime = request.secondTime =
        fetch_.end - (firstHeld_ + request.framesWanted) / request.sampleRate;
    source_->ReadBlock(&request);
  }

  SourcePtr source_;
  // The module rescales these while the section plays, without a lock.
  std::atomic<double> start_;
  std::atomic<double> length_;
  const bool reverse_;

  std::vector<double> reversed_;  // In the order of the source, so it plays from its end.
  int64_t firstHeld_ = 0;         // The frame of the section that the last one held stands for.
  Fetch fetch_;
};

}  // namespace

SourcePtr MakeSection(SourcePtr source, double start, double length, bool reverse) {
  return SourcePtr(new SectionSource(std::move(source), start, length, reverse));
}

}  // namespace host
