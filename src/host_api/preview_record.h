// What the module hands to the host's preview engine. While a record plays, the host's audio thread
// reads its fields anew for every block and advances `position`.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class MediaTrack;
class PCM_source;

struct PreviewRecord {
  // The `outputChannel` of a record that plays through `track`.
  static constexpr int32_t kThroughTrack = -1;
  // Added to an `outputChannel` that is a single channel, not the first of a pair.
  static constexpr int32_t kSingleChannel = 1024;

  CRITICAL_SECTION lock = {};    // Initialised by the module, entered only by the host.
  PCM_source* source = nullptr;  // Owned. While playing, replace it under the track lock only.
  int32_t outputChannel = 0;
  double position = 0.0;  // Seconds on the time line of `source`.
  bool loop = false;
  double volume = 0.0;  // Linear.
  double reserved0[2] = {};
  MediaTrack* track = nullptr;
  int32_t reserved1[5] = {};
};

#if UINTPTR_MAX == UINT32_MAX
static_assert(sizeof(PreviewRecord) == 96 && offsetof(PreviewRecord, source) == 24 &&
              offsetof(PreviewRecord, outputChannel) == 28 &&
              offsetof(PreviewRecord, position) == 32 && offsetof(PreviewRecord, loop) == 40 &&
              offsetof(PreviewRecord, volume) == 48 && offsetof(PreviewRecord, track) == 72);
#else
// The same fields at 64 bits, where the lock and the pointers are wider.
static_assert(sizeof(PreviewRecord) == 128 && offsetof(PreviewRecord, source) == 40 &&
              offsetof(PreviewRecord, outputChannel) == 48 &&
              offsetof(PreviewRecord, position) == 56 && offsetof(PreviewRecord, loop) == 64 &&
              offsetof(PreviewRecord, volume) == 72 && offsetof(PreviewRecord, track) == 96);
#endif

// The flags argument of PlayPreviewImpl and PlayTrackPreviewImpl.
inline constexpr int kPreviewPlayFlags = 3;

// Their sync argument: when a preview starts, while the host's transport plays.
inline constexpr double kSyncNone = 0.0;            // At once.
inline constexpr double kSyncNextBar = 1.0;         // At the next bar line.
inline constexpr double kSyncKeepPosition = -1.0;   // A restart: at once, where it was.
inline constexpr double kSyncJoinBar = 1024.0;      // At once, as if begun at the last bar line.
inline constexpr double kSyncJoinBarLoop = 2048.0;  // The same, for a loop of whole bars.

// The direction argument of StartPreviewFade.
inline constexpr int kFadeIn = 1;
inline constexpr int kFadeOut = -1;
