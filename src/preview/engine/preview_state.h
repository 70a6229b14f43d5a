// What is loaded for preview and how it plays, in groups: whether it plays, the loaded file, how
// the user has it play, places in the file, and the entry that the list offers next. The whole
// window reads this state; all of it belongs to the user-interface thread. The records that the
// host plays are in preview_records.h, the selections in selection.h and the tempos in tempo.h.
#pragma once

#include <cstdint>

#include "foundation/string.h"
#include "preview/preview_options.h"

// Whether it plays.

enum class PlayState { Stopped, Playing, Paused };
inline constinit PlayState gPreviewPlayState = PlayState::Stopped;

inline bool Preview_IsPlaying() {
  return gPreviewPlayState == PlayState::Playing;
}
// Playing or paused.
inline bool Preview_IsActive() {
  return gPreviewPlayState != PlayState::Stopped;
}

// The loaded file, and what it brought with it.

inline YVK_String gLastPreviewPath;      // Preview_StopAll empties it.
inline YVK_String gPreviousPreviewPath;  // gLastPreviewPath before the last change of file.
inline constinit double gPreviewGainFactor = 1.0;  // Its normalisation gain.

// A start has just loaded a source, and the play cursor has not yet moved from its start. Until it
// does, the peaks view holds a cursor that lags by a track's delay at the start, where later it
// wraps to the end of the loop's previous turn. Whether a source is loaded is Preview_HasSource.
inline constinit bool gPreviewLoaded = false;

// The window's position timer advances the preparation of the loaded source's peaks.
enum class PeakPrep { NotStarted, Running, Done };
inline constinit PeakPrep gPreviewPeakPrepState = PeakPrep::NotStarted;
inline constinit bool gInsertedWhilePreviewing = false;

// How the user has it play.

inline constinit double gPreviewRate = 1.0;
inline constinit double gPreviewPitch = 0.0;   // Semitones.
inline constinit double gPreviewVolume = 1.0;  // The user's gain.
// What the current record plays at.
inline double Preview_RecordVolume() {
  return gPreviewVolume * gPreviewGainFactor;
}

// A start puts a request into force; starting another file ends a reversal that is in force.
enum class Reverse { Off, Requested, InForce };
inline constinit Reverse gPreviewReverse = Reverse::Off;

inline bool Preview_IsReversed() {
  return gPreviewReverse != Reverse::Off;
}
inline void Preview_AdvanceReversal(bool isNewFile) {
  if (isNewFile && gPreviewReverse == Reverse::InForce) gPreviewReverse = Reverse::Off;
  if (gPreviewReverse == Reverse::Requested) gPreviewReverse = Reverse::InForce;
}

inline constinit double gFadeLength = 0.02;  // Seconds.
inline constexpr double kMaxFadeLength = 10.0;
inline constexpr char kFadeLengthKey[] = "xfade";

// The fades that the auto-play options ask for, in seconds; 0 for one that they leave out.
struct PreviewFades {
  double in = 0.0;
  double out = 0.0;
};
inline PreviewFades Preview_Fades() {
  return {.in = gAutoplayFlags.Has(Autoplay::FadeIn) ? gFadeLength : 0.0,
          .out = gAutoplayFlags.Has(Autoplay::FadeOut) ? gFadeLength : 0.0};
}

// Where previews sound, as a record's output channel says it: a hardware output, or
// PreviewRecord::kThroughTrack.
inline constinit int32_t gOutputIndex = 0;
inline constexpr char kOutputIndexKey[] = "outputidx";

// Places in the file.

// Both count seconds of the source from the start of the play selection.
inline constinit double gPlayStartPosition = 0.0;  // Where the play in progress began.
inline constinit double gLastSeekPosition = 0.0;

// The position that the window last showed. kRedrawPosition makes its next tick show it anew.
inline constexpr double kRedrawPosition = -1.0;
inline constinit double gShownPlayPosition = 0.0;

// The entry that the list offers next.

inline YVK_String gFocusedEntryPath;            // The list's focused entry, if it can be previewed.
inline constinit double gAutoItemLength = 0.0;  // In beats, when that entry is an automation item.
