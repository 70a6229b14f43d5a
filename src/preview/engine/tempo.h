// The tempo of the loaded file, the tempo that matching aims at, and the play rate they give.
#pragma once

#include <string>

#include "library/time_text.h"

class PCM_source;

inline constinit double gPreviewTempo = 0.0;  // Of the loaded source; 0 when none was found.
inline constinit double gProjectTempo = kDefaultTempo;  // Halved or doubled as the options say.
inline constinit double gTempoMatchFactor = 1.0;

// How gPreviewTempo was found: 0 not at all, 1 in the file's metadata, else the host's verdict.
// Anything above kLastSureTempoGuess is only an estimate.
inline constexpr int kLastSureTempoGuess = 2;
inline constinit int gTempoGuessCount = 0;

// With nothing loaded: no tempo of the file, the default one to aim at, and no matching.
void Preview_ForgetTempo();

// An automation item has no tempo of its own, so it is shown at the default one.
constexpr double Preview_AutomationItemSeconds(double beats) {
  return beats / kDefaultTempo * 60.0;
}

// What tempo matching multiplies the project's tempo by: 0.5, 2 or 1.
double Preview_TempoMultiplier();

// gPreviewRate with tempo matching applied. A rate that is all but 1 is exactly 1, so that it
// bypasses the stretcher.
double Preview_EffectiveRate();

// The tempo in a BPM metadata text, which may be null; 0 when it holds no plausible one.
double Preview_TempoFromText(const char* text);

// Such as "100 bpm x1.200", for the file source of the preview, which may be null.
// `estimatePrefix` goes before a tempo that is only a guess.
std::string Preview_TempoText(PCM_source* file, const char* estimatePrefix);
