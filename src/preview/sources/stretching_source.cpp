/*
 * Plays the wrapped source at another speed and pitch. ReadBlock either asks the source for a
 * different sample rate, which moves speed and pitch together, or sends the audio through the
 * host's shifter, where FillFromShifter feeds input and takes output by turns. Two clocks run side
 * by side: expectedTime_ counts output seconds and readPosition_ source seconds, and output time
 * times rate_ is source time. Both carry over from block to block, and a block that does not start
 * at expectedTime_ counts as a jump.
 */
#include "preview/sources/stretching_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "preview/preview_options.h"
#include "preview/sources/semitones.h"

namespace {

constexpr int kMinInputFrames = 128;
constexpr double kNoExpectedTime = -1.0;

bool PitchIsPreserved() {
  return !gTempoSyncFlags.Has(TempoSync::NoPreservePitch);
}

void TakeOutput(HostPitchShifter& shifter, SourceBlockRequest& output) {
  // Samples are interleaved: after 100 stereo frames the next one starts at index 200.
  double* const next = output.samples + ptrdiff_t{output.framesDelivered} * output.channels;
  output.framesDelivered += shifter.TakeOutput(output.framesWanted - output.framesDelivered, next);
}

}  // namespace

StretchingSource::StretchingSource(SourcePtr source, double rate, double pitch, double tempo,
                                   StretchServices services)
    : SourceWrapper(std::move(source)),
      rate_(rate),
      pitch_(pitch),
      tempo_(tempo),
      services_(services),
      shifter_(services.createShifter()) {}

// The host expects its source to be released before the shifter it lent.
StretchingSource::~StretchingSource() {
  wrapped_.reset();
}

double StretchingSource::ChangeRateAndPitch(double rate, double pitch) {
  // expectedTime_ counts output seconds, so it scales as the length does: from rate 1 to 2, 10 s
  // becomes 5 s, the same place in the source.
  const double factor = rate_ / rate;
  rate_ = rate;
  pitch_ = pitch;
  expectedTime_ *= factor;
  return factor;
}

PCM_source* StretchingSource::Clone() {
  return new StretchingSource(CloneWrapped(), rate_, pitch_, tempo_, services_);
}

double StretchingSource::LengthSeconds() {
  return SourceWrapper::LengthSeconds() / rate_;
}

int StretchingSource::ControlRequest(SourceRequest code, void* first, void* second, void* third) {
  if (code != SourceRequest::PlaybackHint || !first) {
    return SourceWrapper::ControlRequest(code, first, second, third);
  }
  // Converted in a copy, so the caller's own time stays in output seconds.
  double sourceTime = *static_cast<const double*>(first) * rate_;
  return SourceWrapper::ControlRequest(code, &sourceTime, second, third);
}

void StretchingSource::ReadBlock(SourceBlockRequest* request) {
  request->framesDelivered = 0;
  if (!wrapped_) return;

  // Without a shifter the pitch setting has no effect, and the rate acts through the sample rate
  // alone.
  const bool shifting = shifter_ && (pitch_ != 0.0 || (rate_ != 1.0 && PitchIsPreserved()));
  SourceBlockRequest inner = *request;
  inner.startTime *= rate_;
  inner.secondTime *= rate_;
  // At rate 2 and 48000 Hz the source is asked for 24000 Hz; played at 48000 Hz that runs twice as
  // fast and an octave higher.
  if (!shifting) inner.sampleRate /= rate_;

  // Leaving the shifter in mid-stream would click, so it idles along until play jumps anyway.
  if (shifting) {
    shifterActive_ = true;
  } else if (shifterActive_ && Jumped(request->startTime, inner.sampleRate)) {
    shifterActive_ = false;
    expectedTime_ = kNoExpectedTime;
  }

  if (shifterActive_) {
    ReadThroughShifter(*request, inner, shifting);
  } else {
    wrapped_->ReadBlock(&inner);
  }
  request->framesDelivered = inner.framesDelivered;
}

bool StretchingSource::Jumped(double startTime, double sampleRate) const {
  return std::abs(startTime - expectedTime_) * sampleRate > 1.0;
}

void StretchingSource::ReadThroughShifter(const SourceBlockRequest& request,
                                          SourceBlockRequest& inner, bool shifting) {
  const double length = LengthSeconds();
  const double remaining = std::floor((length - request.startTime) * request.sampleRate + 0.5);
  // Less than one whole frame is left, or the result is NaN, which the negated test catches too.
  if (!(remaining >= 1.0)) {
    expectedTime_ = 0.0;
    return;
  }
  const bool atEnd = remaining <= inner.framesWanted;
  if (atEnd) inner.framesWanted = static_cast<int>(remaining);

  ConfigureShifter(request, shifting);
  // After a jump the audio still in the shifter belongs to the old place, so it is dropped and
  // reading restarts at the new one.
  if (Jumped(request.startTime, inner.sampleRate)) {
    shifter_->Reset();
    readPosition_ = inner.startTime;
  }
  FillFromShifter(inner, std::max<int>(request.framesWanted, kMinInputFrames));

  expectedTime_ = request.startTime + inner.framesDelivered / request.sampleRate;
  if (!services_.isLooping()) return;
  if (expectedTime_ >= length) {
    expectedTime_ = std::fmod(expectedTime_, length);
  } else if (atEnd) {
    // Rounding to whole frames can stop just short of the length; the next pass is still expected
    // at 0.
    expectedTime_ = 0.0;
  }
}

void StretchingSource::ConfigureShifter(const SourceBlockRequest& request, bool shifting) {
  // The tempo factor leaves the pitch alone, so when the pitch should follow the rate it is
  // multiplied in here: rate 1.5 with 12 semitones gives 1.5 x 2 = 3. An idling shifter gets 1 for
  // both factors, since the inner sample rate already carries the speed.
  const double pitchFactor =
      (PitchIsPreserved() ? 1.0 : rate_) * std::exp2(pitch_ / kSemitonesPerOctave);
  shifter_->SetSampleRate(request.sampleRate);
  shifter_->SetChannelCount(request.channels);
  shifter_->SetPitchFactor(shifting ? pitchFactor : 1.0);
  shifter_->SetTempoFactor(shifting ? rate_ : 1.0);
  shifter_->Control(HostPitchShifter::kSetTargetTempo, &tempo_, nullptr, nullptr);
}

void StretchingSource::FillFromShifter(SourceBlockRequest& output, int inputFrames) {
  SourceBlockRequest input = output;
  input.framesWanted = inputFrames;

  TakeOutput(*shifter_, output);
  // Output is taken once more after the last feed, to collect what the shifter still held when its
  // input ended.
  for (bool moreInput = true; moreInput && output.framesDelivered < output.framesWanted;) {
    moreInput = FeedShifter(input);
    TakeOutput(*shifter_, output);
  }
}

// False when the wrapped source has nothing more to give.
bool StretchingSource::FeedShifter(SourceBlockRequest& input) {
  input.samples = shifter_->GetInputBuffer(input.framesWanted);
  const auto read = [&] {
    input.startTime = readPosition_;
    input.framesDelivered = 0;
    wrapped_->ReadBlock(&input);
    return input.framesDelivered;
  };

  int frames = read();
  // An empty read marks the end. When looping, one more read is tried from 0; if that is empty
  // too, the result is false, so an empty source cannot keep the caller's loop running.
  if (frames == 0) {
    if (!services_.isLooping()) {
      shifter_->EndInput();
      return false;
    }
    readPosition_ = 0.0;
    frames = read();
  }
  shifter_->CommitInput(frames);
  // This advances in source seconds: idling at rate 2 and 48000 Hz, input.sampleRate is 24000, so
  // 2400 frames move it by 0.1 s.
  readPosition_ += frames / input.sampleRate;
  return frames > 0;
}
