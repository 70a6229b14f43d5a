// The commands that choose the part of the waveform in view.
#pragma once

// Does nothing without a selection.
void Explorer_ZoomToSelection();
void Explorer_ZoomOutFull();
// Makes the visible part `factor` times as long, around the selection or the play cursor.
void Explorer_ZoomBy(double factor);
