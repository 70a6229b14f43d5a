// The beat points, markers and regions of the previewed file, which the peaks view draws, snaps to
// and selects between.
#pragma once

#include <vector>

#include "foundation/string.h"

class PCM_source;

inline constexpr char kRegionEndLabel[] = "<";

struct PreviewMarker {
  double position = 0.0;  // A fraction of the source's length.
  YVK_String label;
};

// In the order in which the source lists them, which need not be that of their positions.
inline std::vector<PreviewMarker> gPreviewMarkers;

// Appends the markers of `source`, which may be null. Returns how many points it lists, a region
// counting twice, whether or not they lie within the file.
int Preview_ReadMarkers(PCM_source* source);
