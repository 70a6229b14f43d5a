// What the peaks view draws over the waveform, or in its place.
#pragma once

#include "preview/peaks/peaks_canvas.h"

// Markers, ruler, selection and play cursor. A source must be loaded.
void Peaks_DrawOverlays(const PeaksCanvas& canvas);

// The focused automation item with its ruler and selection. False when there is none to draw.
bool Peaks_DrawAutomationItem(const PeaksCanvas& canvas);
