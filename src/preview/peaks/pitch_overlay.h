// The name of the note heard in the preview, in the lower right corner of the waveform. A minus or
// a plus beside it says that it is flat or sharp, and both fade once the detector falls silent.
#pragma once

#include "preview/peaks/peaks_canvas.h"

// Returns the note drawn, or kNoShownNote. A source must be loaded.
int Peaks_DrawDetectedPitch(const PeaksCanvas& canvas);
