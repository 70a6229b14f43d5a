// The colours of the host's one theme. They sit beside Windows' own light colours.
#pragma once

#include "host_api/raster.h"

namespace host {

inline constexpr Argb kPaperColour = 0xFFFCFCFD;
inline constexpr Argb kPanelColour = 0xFFE3E6EB;
inline constexpr Argb kLineColour = 0xFFC3C8D0;
inline constexpr Argb kFaintColour = 0xFF858C98;
inline constexpr Argb kInkColour = 0xFF2B313B;
inline constexpr Argb kAccentColour = 0xFF1F6FD6;
inline constexpr Argb kWaveColour = 0xFF3D7CC9;
inline constexpr Argb kSelectionColour = 0xFFFFD27A;
inline constexpr Argb kWarmColour = 0xFFC2570C;

constexpr ColorRef ToColorRef(Argb colour) {
  return ArgbFromColorRef(colour, 0);  // Swapping red and blue works both ways.
}

}  // namespace host
