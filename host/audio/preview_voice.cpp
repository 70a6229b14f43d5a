/*
 * Turns one preview record into blocks of output. Render uses up the delay, fills the rest of a
 * local block through Read, going back to the start for a looped record, and then lets Mix apply
 * fade, volume and routing. While Read runs, the voice itself is the sink for the source's MIDI
 * events. frame_ ties these together: it is where the next samples and events belong.
 */
#include "host/audio/preview_voice.h"

#include <algorithm>
#include <cmath>

#include "foundation/scoped_lock.h"
#include "host/audio/midi_file.h"

namespace host {

PreviewVoice::PreviewVoice(PreviewRecord& record, bool throughTrack, double delaySeconds)
    : record_(&record),
      throughTrack_(throughTrack),
      delayFrames_(std::llround(delaySeconds * kOutputRate)) {}

void PreviewVoice::StartFade(double seconds, bool fadeIn) {
  if (fadeIn) fadeGain_ = 0.0;
  // The change per frame. The lower limit of one frame avoids a division by zero, so a fade of 0 s
  // is done in a single frame. A fade-out begins at the current gain, even in the middle of a
  // fade-in.
  fadeStep_ = (fadeIn ? 1.0 : -1.0) / std::fmax(seconds * kOutputRate, 1.0);
}

void PreviewVoice::Render(OutputBlock& mix) {
  const YVK_ScopedLock lock(&record_->lock);
  events_.clear();
  // A delay longer than the block silences all of it, and the remainder carries over to the next.
  const int firstFrame = static_cast<int>(std::min<int64_t>(delayFrames_, kOutputFrames));
  delayFrames_ -= firstFrame;

  OutputBlock samples{};
  frame_ = firstFrame;
  while (frame_ < kOutputFrames && record_->source) {
    const bool fromStart = record_->position <= 0.0;
    const int delivered = Read(samples);
    // Only after the read, since AddEvent uses the old value to place this piece's events within
    // the block.
    frame_ += delivered;
    if (frame_ == kOutputFrames) break;

    // The source has ended. One that gives nothing even from its start cannot be looped.
    if (!record_->loop || (fromStart && delivered == 0)) {
      // Parks the position at the end, but never moves it back.
      record_->position = std::max(record_->position, record_->source->LengthSeconds());
      break;
    }
    record_->position = 0.0;
  }
  // Mixing begins after the delay, so a fade does not run while the voice still waits.
  frame_ = firstFrame;
  Mix(samples, mix);
}

int PreviewVoice::Read(OutputBlock& samples) {
  SourceBlockRequest request;
  request.startTime = request.secondTime = record_->position;
  request.sampleRate = kOutputRate;
  request.channels = kOutputChannels;
  request.framesWanted = kOutputFrames - frame_;
  request.samples = &samples[frame_ * kOutputChannels];
  request.midiEvents = throughTrack_ ? this : nullptr;
  record_->source->ReadBlock(&request);
  record_->position += request.framesDelivered / request.sampleRate;
  return request.framesDelivered;
}

void PreviewVoice::Mix(const OutputBlock& samples, OutputBlock& mix) {
  // Tracks play on the first pair.
  const int output = std::max(record_->outputChannel, 0);
  const int firstOutput = output % PreviewRecord::kSingleChannel;
  const int outputs = output >= PreviewRecord::kSingleChannel ? 1 : kOutputChannels;
  // On a single output both channels of a stereo block are added up, so each goes in at half
  // volume.
  const double volume = record_->volume * outputs / kOutputChannels;

  for (int frame = frame_; frame < kOutputFrames; ++frame) {
    fadeGain_ = std::clamp(fadeGain_ + fadeStep_, 0.0, 1.0);
    for (int channel = 0; channel < kOutputChannels; ++channel) {
      const int target = firstOutput + channel % outputs;
      if (target >= kOutputChannels) continue;
      mix[frame * kOutputChannels + target] +=
          samples[frame * kOutputChannels + channel] * volume * fadeGain_;
    }
  }
}

void PreviewVoice::AddEvent(const MidiEventRecord* event) {
  const MidiMessage message{event->message[0], event->message[1], event->message[2]};
  // No new notes start during a fade-out, but their ends still pass, so nothing is left hanging.
  if (fadeStep_ < 0.0 && message.StartsNote()) return;
  events_.push_back(*event);
  events_.back().frameOffset += frame_;
}

MidiEventRecord* PreviewVoice::NextEvent(int32_t* position) {
  // The pointer holds until the list changes, at the latest with the next Render.
  return *position < std::ssize(events_) ? &events_[(*position)++] : nullptr;
}

}  // namespace host
