/*
 * Answers the first block that has a MIDI sink with silencing controllers on every channel, and
 * later blocks with no frames.
 */
#include "preview/sources/all_note_off_source.h"

#include <algorithm>

#include "preview/sources/midi_messages.h"

void AllNoteOffSource::ReadBlock(SourceBlockRequest* request) {
  request->framesDelivered = 0;
  if (!request->midiEvents || sent_) return;

  request->framesDelivered = request->framesWanted;
  std::fill_n(request->samples, request->framesWanted * request->channels, 0.0);
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    using enum MidiController;
    for (const MidiController controller : {Sustain, AllSoundOff, AllNotesOff}) {
      Midi_SendController(*request->midiEvents, channel, controller);
    }
  }
  // Set last, so that WasSent turns true only once all messages are in the sink.
  sent_ = true;
}
