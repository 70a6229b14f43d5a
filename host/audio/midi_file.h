// A standard MIDI file, with all its tracks merged onto one time line in beats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "host/media/media_file.h"

namespace host {

// A channel message.
struct MidiMessage {
  static constexpr int kChannels = 16;
  static constexpr int kNotes = 128;
  enum Type : uint8_t {
    kNoteOff = 0x80,
    kNoteOn = 0x90,
    kControl = 0xB0,
    kProgram = 0xC0,
    kChannelPressure = 0xD0,
  };

  uint8_t status = 0;
  uint8_t first = 0;
  uint8_t second = 0;

  int Kind() const { return status & 0xF0; }
  int Channel() const { return status & 0x0F; }
  int Size() const { return Kind() == kProgram || Kind() == kChannelPressure ? 2 : 3; }
  bool StartsNote() const { return Kind() == kNoteOn && second > 0; }
  bool EndsNote() const { return Kind() == kNoteOff || (Kind() == kNoteOn && second == 0); }
  // Tells the notes of all channels apart.
  int NoteIndex() const { return Channel() * kNotes + first; }
};

struct MidiFile {
  struct Event {
    double beat;
    MidiMessage message;
  };

  std::vector<Event> events;  // In order of time.
  std::vector<Cue> markers;   // In beats.
  std::string title;
  double beats = 0.0;
  double firstTempo = 120.0;
  double meanTempo = 120.0;  // The one tempo at which the file takes as long as with its changes.
  int usedChannels = 0;      // Bit n for channel n + 1.
};

// Nothing without a header, or for a file timed in film frames. A damaged track ends where it is.
std::optional<MidiFile> ParseMidiFile(ByteSpan bytes);

}  // namespace host
