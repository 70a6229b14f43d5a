// Choosing a text colour that can be read on a given background.
#pragma once

#include "host_api/raster.h"

// Black on a bright colour, else white.
Argb Peaks_ContrastColour(Argb colour);

// How different two colours look, from 0 to about 765.
int Peaks_ColourDistance(Argb a, Argb b);

// `wanted`, unless it would be hard to read on `background`.
Argb Peaks_ReadableTextColour(Argb background, Argb wanted);
