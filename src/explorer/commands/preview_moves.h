// The arithmetic of the commands that zoom the waveform and that seek in small steps.
#pragma once

#include "preview/engine/selection.h"

// The selection with a small margin on both sides.
FractionRange Explorer_ViewOfSelection(FractionRange selection);

// `view` made `factor` times as wide around `centre`, within the file.
FractionRange Explorer_ZoomedView(FractionRange view, double centre, double factor);

// A few pixels of the whole file's waveform back (-1) or forward (1), within the part that plays.
// Positions are seconds from the start of that part.
double Explorer_SteppedPosition(double position, int direction, double fileLength,
                                FractionRange played, int viewWidth);
