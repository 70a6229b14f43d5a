// The picture of the loaded file's peaks. It is read and rendered only when the view has changed;
// the paints that follow the play cursor just copy it.
#pragma once

#include "preview/peaks/peaks_canvas.h"

// A source must be loaded.
void Peaks_DrawWaveform(const PeaksCanvas& canvas);

void Peaks_ReleaseWaveform();
