/*
 * Reads the host's play state, cursor and tempo map to find the tempo that a preview should match
 * and the way it should fall in with the bars. Nothing is kept between calls, so each answer holds
 * for the moment of asking.
 */
#include "preview/engine/host_tempo.h"

#include <cmath>

#include "host_api/host_functions.h"
#include "host_api/pcm_source.h"
#include "host_api/preview_record.h"
#include "preview/engine/tempo.h"
#include "preview/preview_options.h"

namespace {

constexpr int kTransportPlaying = 0x1;
constexpr double kBarTolerance = 0.02;  // Seconds.
// A file of this many bars is too long to wait for: it joins the bar that is under way.
constexpr int kBarsWorthJoining = 4;

bool TransportPlays() {
  return GetPlayState && (GetPlayState() & kTransportPlaying) != 0;
}

double CursorTime() {
  if (TransportPlays()) return GetPlayPosition2();
  return GetCursorPosition ? GetCursorPosition() : 0.0;
}

// Measured from the start of this measure to the start of the next, so it follows the tempo map at
// the play position.
double LengthOfPlayingBar() {
  int measure = 0;
  TimeMap2_timeToBeats(nullptr, GetPlayPosition2(), &measure, nullptr, nullptr, nullptr);
  const int next = measure + 1;
  return TimeMap2_beatsToTime(nullptr, 0.0, &next) - TimeMap2_beatsToTime(nullptr, 0.0, &measure);
}

// With a bar of 2 seconds, a loop of 4.01 or 3.99 seconds counts as whole bars and joins as a
// loop. Otherwise 7.99 seconds is enough to join the bar, while 5 seconds waits for the next.
double SyncThatFitsTheBar(const PreviewRecord& record) {
  const double bar = LengthOfPlayingBar();
  const double length = record.source->LengthSeconds();
  const double rest = std::fmod(length, bar);
  if (record.loop && (rest < kBarTolerance || rest > bar - kBarTolerance)) return kSyncJoinBarLoop;
  return length > kBarsWorthJoining * bar - kBarTolerance ? kSyncJoinBar : kSyncNextBar;
}

}  // namespace

double Preview_TargetTempo() {
  const double tempo =
      TimeMap2_GetDividedBpmAtTime(nullptr, CursorTime()) * Preview_TempoMultiplier();
  return tempo > 1.0 ? tempo : kDefaultTempo;
}

double Preview_SyncValue(const PreviewRecord& record, StartMode mode) {
  if (!gBeatSyncFlags.Has(BeatSync::StartOnBar)) return kSyncNone;
  if (mode == StartMode::Continue) return kSyncKeepPosition;
  // Past this line the transport is playing, which measuring the bar at the play position relies
  // on.
  if (mode == StartMode::Seek || !TransportPlays()) return kSyncNone;
  return gBeatSyncFlags.Has(BeatSync::WaitForMeasure) ? kSyncNextBar : SyncThatFitsTheBar(record);
}
