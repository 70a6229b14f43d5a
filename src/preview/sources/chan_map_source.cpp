/*
 * Passes a file's blocks on with gChannelMap applied. ReadBlock takes one of three paths: MIDI,
 * audio passed straight through under an identity map, or audio routed by way of scratch_. Audio
 * consults the map at every block, so a change is heard at the next one; MIDI follows only once
 * Preview_SendMidiChannelMask has told the wrapped source.
 */
#include "preview/sources/chan_map_source.h"

#include <new>
#include <utility>

#include "library/media_source.h"
#include "preview/sources/apply_channel_map.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/channel_map_memory.h"

ChanMapSource::ChanMapSource(SourcePtr source, std::string_view name)
    : SourceWrapper(std::move(source)),
      name_(name),
      channels_(ChannelCount()),
      isMidi_(MediaInfo_IsMidiSource(wrapped_.get())) {
  gChannelMapMemory.Restore(name_.c_str(), isMidi_, channels_);
  // Every seek opens the file anew, and a new source starts with all its channels on.
  if (!gChannelMap.IsDefault()) Preview_SendMidiChannelMask(wrapped_.get());
}

ChanMapSource::~ChanMapSource() {
  RememberOnce();
}

void ChanMapSource::RememberOnce() {
  // After an early call the destructor must not store again, because gChannelMap may by then hold
  // another file's routing.
  if (std::exchange(remembered_, true)) return;
  gChannelMapMemory.Remember(name_.c_str(), isMidi_, channels_);
}

PCM_source* ChanMapSource::Clone() {
  return new ChanMapSource(CloneWrapped(), name_);
}

void ChanMapSource::ReadBlock(SourceBlockRequest* request) {
  if (!wrapped_ || !request) return;
  if (isMidi_) {
    ReadMidi(*request);
  } else if (gChannelMap.IsIdentity()) {
    wrapped_->ReadBlock(request);
  } else {
    ReadRouted(*request);
  }
}

void ChanMapSource::ReadMidi(SourceBlockRequest& request) {
  MidiEventSink* const sink = request.midiEvents;
  if (!sink) return;

  int32_t enabled = 0;
  if (wrapped_->Request(SourceRequest::EnabledMidiChannels, &enabled)) {
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      // Picks channels that have sounded but are now off: with channels 0 and 1 heard and only 0
      // enabled, channel 1 gets its notes ended and leaves the mask.
      if (soundingMask_ & ~enabled & (1 << channel)) {
        Midi_SendController(*sink, channel, MidiController::AllNotesOff);
      }
    }
    soundingMask_ &= enabled;
  }
  // Also reached when the source does not answer the request, since the mask starts at 0.
  if (enabled == 0) return;

  wrapped_->ReadBlock(&request);
  int32_t position = 0;
  while (const MidiEventRecord* event = sink->NextEvent(&position)) {
    // Remembered so that a later block can end these notes if their channel is switched off.
    soundingMask_ |= Midi_ChannelBit(*event);
  }
}

void ChanMapSource::ReadRouted(SourceBlockRequest& request) {
  // A copy, so that the file can be read with its own channel count into scratch_ while the
  // caller's buffer and layout stay as they are.
  SourceBlockRequest own = request;
  own.channels = wrapped_->ChannelCount();
  if (own.channels <= 0 || own.framesWanted <= 0) return;
  try {
    scratch_.resize(static_cast<size_t>(own.framesWanted) * own.channels);
  } catch (const std::bad_alloc&) {
    return;
  }
  own.samples = scratch_.data();
  wrapped_->ReadBlock(&own);
  // The count was written to the copy and has to be handed back.
  request.framesDelivered = own.framesDelivered;

  const Interleaved<double> output{request.samples, own.framesDelivered, request.channels};
  // Mixing leaves channels that no input reaches untouched, so without this they would play
  // whatever the buffer held.
  output.Silence();
  Preview_MixChannels({own.samples, own.framesDelivered, own.channels}, output,
                      [](int from, int to) { return gChannelMap.IsRouted(from, to); });
}

bool Preview_SendMidiChannelMask(PCM_source* file) {
  if (!MediaInfo_IsMidiSource(file) || !gChannelMap.HasMidiLayout()) return false;
  int32_t mask = gChannelMap.MidiChannelMask();
  file->Request(SourceRequest::EnabledMidiChannels, &mask, RequestValue(kSetMask));
  return true;
}
