// Keeps the host's audio thread out of every source chain for the length of a scope.
#pragma once

#include "host_api/host_functions.h"

class [[nodiscard]] TrackLock {
 public:
  TrackLock() { MainThread_LockTracks(); }
  TrackLock(const TrackLock&) = delete;
  TrackLock& operator=(const TrackLock&) = delete;
  ~TrackLock() { MainThread_UnlockTracks(); }
};
