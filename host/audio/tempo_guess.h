// Finding the tempo of a source without listening to it.
#pragma once

#include "host_api/pcm_source.h"

namespace host {

struct TempoGuess {
  // The answers of GetTempoMatchPlayRateEx.
  enum Basis { kNone, kTag, kFileName, kLength };

  Basis basis = kNone;
  double tempo = 0.0;
};

// From the BPM tag, else from a name such as "loop 96bpm", else by taking the source for a loop of
// 1, 2, 4, 8 or 16 bars.
TempoGuess GuessTempo(PCM_source& source);

}  // namespace host
