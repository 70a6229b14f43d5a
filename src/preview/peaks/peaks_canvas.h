// What one paint of the peaks view draws on and with. The waveform area fills the top of the view,
// and the ruler the strip below it.
#pragma once

#include "host_api/host_functions.h"
#include "host_api/raster.h"

struct PeaksPalette {
  Argb background = 0;
  Argb text = 0;
  Argb note = 0;
  Argb empty = 0;
  Argb selectionEdge = 0;
  Argb selectionFill = 0;
  int selectionMode = 0;
};

struct PeaksCanvas {
  PAVO_IBitmap* bitmap = nullptr;
  PAVO_IFont* smallFont = nullptr;
  PAVO_IFont* bigFont = nullptr;
  PeaksPalette colours;
  int scale = kUnitScale;
  int width = 0;
  int height = 0;
  int waveHeight = 0;

  int Scaled(int length) const { return length * scale / kUnitScale; }
  bool HasRuler() const { return waveHeight < height; }

  void Fill(int x, int y, int fillWidth, int fillHeight, Argb colour) const {
    PAVO_FillRect(bitmap, x, y, fillWidth, fillHeight, colour, 1.0f, kRasterCopy);
  }
  void LineFromTop(int x, int bottom, Argb colour) const {
    PAVO_LineInt(bitmap, x, 0, x, bottom, colour, 1.0f, kRasterCopy, false);
  }
};
