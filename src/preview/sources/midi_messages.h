// The MIDI messages with which the preview ends notes.
#pragma once

#include <cstdint>

#include "host_api/source_blocks.h"

inline constexpr int kMidiChannels = 16;

enum class MidiController : uint8_t { Sustain = 64, AllSoundOff = 120, AllNotesOff = 123 };

// Sets `controller` to zero at the start of the block. Channels count from 0.
inline void Midi_SendController(MidiEventSink& sink, int channel, MidiController controller) {
  constexpr int kControlChange = 0xB0;
  const MidiEventRecord event{
      .size = 3,
      .message = {static_cast<uint8_t>(kControlChange + channel), static_cast<uint8_t>(controller)},
  };
  sink.AddEvent(&event);
}

// The bit of the event's channel in a mask of channels; 0 for a message that has no channel.
inline int32_t Midi_ChannelBit(const MidiEventRecord& event) {
  const int status = event.message[0];
  return status >= 0x80 && status < 0xF0 ? 1 << (status % kMidiChannels) : 0;
}
