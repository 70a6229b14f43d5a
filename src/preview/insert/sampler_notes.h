// The MIDI note or channel that the next file loaded into the host's sampler is given, and the
// names of notes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kHighestNote = 127;
inline constexpr int kMiddleC = 60;
inline constexpr int kNotesPerOctave = 12;

inline constexpr std::array<const char*, kNotesPerOctave> gNoteNames = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// The note counts up with each use, and wraps from the high note to the low one.
inline constinit int32_t gMidiSamplerNote = kMiddleC;
inline constinit int32_t gMidiSamplerLow = kMiddleC;
inline constinit int32_t gMidiSamplerHigh = kMiddleC + kNotesPerOctave - 1;
inline constinit int32_t gMidiSamplerMode = 0;  // The MIDI channel, from 0 to 15.

// The four of them as one setting, a byte each.
inline constexpr char kSamplerKey[] = "midisampler";
int32_t Insert_PackSamplerSetting();
void Insert_UnpackSamplerSetting(int32_t packed);

// Sets the three notes from typed texts, mending whatever is unreadable or out of order.
void Insert_SetSamplerNotes(std::string_view start, std::string_view low, std::string_view high);

// Such as "C#4", in the host's numbering of octaves; "??" when `note` is no MIDI note.
std::string Insert_NoteName(int note);

// Reads a number, or a name with a sharp or a flat and an octave, from the start of `text`.
std::optional<int> Insert_ParseNote(std::string_view text);
