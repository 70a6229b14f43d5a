// The two flag words of an insertion: the mode that the module gives to InsertMediaSection, and
// the report that the host gets back when it asks the module about the file.
#pragma once

#include <cstdint>

enum class Insert : int32_t {
  FitTimeSelection = 0x4,
  MatchTempo = 0x8,
  MatchHalfTempo = 0x10,
  MatchDoubleTempo = 0x20,
  NoPreservePitch = 0x40,
  NoLoop = 0x80,
  NewSampler = 0x400,
  ActiveSampler = 0x800,
  AtPreferredPosition = 0x1000,
  PlainItem = 0x4000,
  FromExplorer = 0x10000,  // The host then asks the module for selection, pitch, rate and volume.
};

// A field of the mode.
enum class InsertTarget { SelectedTrack = 0, NewTrack = 1, TakeSource = 2, NewTake = 3, Mask = 3 };

// The two lowest bits hold the default target: selected track, new track or new sampler.
enum class InsertionReport : int32_t {
  MatchTempo = 0x8,
  MatchHalfTempo = 0x10,
  MatchDoubleTempo = 0x20,
  NoPreservePitch = 0x40,
  SelectionNoLoop = 0x80,
  SelectionLoops = 0x100,
  ApplyPitchAndRate = 0x200,
  ApplyVolume = 0x400,
  ApplyNormalization = 0x800,
  Reverse = 0x2000,
};
