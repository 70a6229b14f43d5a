// The preview's volume fader and the field beside it, each of which follows the other.
#pragma once

// Above 0 while the window itself writes the field.
inline int gVolumeTextGuard = 0;

void Explorer_InitVolumeControls();

void Explorer_OnVolumeFader();
void Explorer_ApplyVolumeField();
void Explorer_StepVolume(double decibels);

// Works the normalisation gain of the loaded file out again, after a change of the options.
void Explorer_UpdateNormalization();
