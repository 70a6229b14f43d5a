// The host's configuration variables that the preview reads. They are bound at load and stay null
// when the host lacks them.
#pragma once

#include <cstdint>

inline constinit const int32_t* gCfgAllStereoPairs = nullptr;  // "allstereopairs"
inline constinit const int32_t* gCfgMidiOctOffs = nullptr;     // "midioctoffs"
inline constinit const int32_t* gCfgShowPeaks = nullptr;       // "showpeaks"
inline constinit const int32_t* gCfgTimeSelEdge = nullptr;     // "timeseledge"
inline constinit const int32_t* gCfgMultiTouch = nullptr;      // "multitouch"

inline constexpr int32_t kShowPeaksSpectral = 0x20;
inline constexpr int32_t kTimeSelEdgeLines = 0x1;
inline constexpr int32_t kMultiTouchReverseWheel = 0x200;
inline constexpr int32_t kMultiTouchReverseHorizontalWheel = 0x400;

inline bool HostConfig_HasBit(const int32_t* variable, int32_t bit) {
  return variable && (*variable & bit) != 0;
}
