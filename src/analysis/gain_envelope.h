// The points of the limiter's gain envelope: the lowest polyline through all gains that the peaks
// in the look-ahead require. LookaheadLimiter::AddGainPoint maintains it.
#pragma once

#include <cstdint>

#include "analysis/chunk_queue.h"

struct GainPoint {
  enum class Kind : int32_t { Current, AttackStart, Peak, HoldEnd, ReleaseEnd };

  Kind kind = Kind::Current;
  int32_t position = 0;  // Frames from the first frame of the block being processed.
  double gain = 1.0;
};

// In order of position.
using GainPoints = ChunkQueue<GainPoint>;

// The lengths, in frames, of the dip around one peak.
struct GainRamps {
  int attack = 0;
  int hold = 0;
  int release = 0;
};
