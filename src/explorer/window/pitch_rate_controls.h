// The preview's pitch and rate knobs and their fields. The fields are the one channel: whatever
// changes a value writes its text there, and the preview gets what the fields say.
#pragma once

#include "host_api/window_ids.h"

// Above 0 while the window itself writes the fields or moves the knobs.
inline int gPitchRateGuard = 0;

void Explorer_InitPitchRateControls();

// `raw` is the position that the host's knob reports.
void Explorer_OnPitchKnob(int raw);
void Explorer_OnRateKnob(int raw);
void Explorer_OnKnobReset(Control knob);

// Field, knob and preview.
void Explorer_SetPitch(double pitch);
void Explorer_MovePitchKnob();

void Explorer_ApplyPitchRateFields();
