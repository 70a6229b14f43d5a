// The two flag words of an insertion: the mode that the module gives to InsertMediaSection, and
// the report that the host gets back when it asks the module about the file.
#pragma once

#include <cstdint>

/// The two lowest bits are one of the first four values.
enum class InsertFlag : int32_t {
  OnSelectedTrack = 0,
  OnNewTrack = 1,
  ReplaceSource = 2,
  AsNewTake = 3,
  FitTimeSelection = 0x4,
  MatchTempo = 0x8,
  MatchHalfTempo = 0x10,
  MatchDoubleTempo = 0x20,
  PitchFollowsRate = 0x40,
  NoLoop = 0x80,
  Loop = 0x100,
  NewSampler = 0x400,
  ActiveSampler = 0x800,
  AtPreferredPosition = 0x1000,
  Reverse = 0x2000,
  MoveCursor = 0x4000,    ///< The edit cursor moves behind the item, so that files line up.
  AskExplorer = 0x10000,  ///< The host asks API_MexGetInsertedFileInfo for the rest.
};
inline constexpr int32_t kInsertTargetMask = 3;

/// The two lowest bits hold the default target: selected track, new track or new sampler.
enum class InsertionReport : int32_t {
  MatchTempo = 0x8,
  MatchHalfTempo = 0x10,
  MatchDoubleTempo = 0x20,
  PitchFollowsRate = 0x40,
  SelectionNoLoop = 0x80,
  SelectionLoops = 0x100,
  ApplyPitchAndRate = 0x200,
  ApplyVolume = 0x400,
  ApplyNormalization = 0x800,
  Reverse = 0x2000,
};
