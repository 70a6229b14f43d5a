// Colour arithmetic for the peaks view. Colours are ARGB, with the alpha in the top byte.
#pragma once

#include <cstdint>

inline constexpr uint8_t kOpaqueAlpha = 0xFF;

// From the 0x00BBGGRR of Windows and of the host's theme.
uint32_t Peaks_ColourFromWindows(uint32_t colorRef, uint8_t alpha = kOpaqueAlpha);

// Black on a bright colour, else white.
uint32_t Peaks_ContrastColour(uint32_t colour);

// How different two colours look, from 0 to about 765.
int Peaks_ColourDistance(uint32_t a, uint32_t b);

// `wanted`, unless it would be hard to read on `background`.
uint32_t Peaks_ReadableTextColour(uint32_t background, uint32_t wanted);
