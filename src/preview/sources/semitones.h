// Pitch is counted in semitones, as MIDI counts its notes.
#pragma once

inline constexpr int kSemitonesPerOctave = 12;
