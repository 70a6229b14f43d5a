// The commands and notifications of the controls that shape the preview's sound.
#pragma once

#include "explorer/commands/command_table.h"

// What is typed into these fields applies after a pause.
void Explorer_OnPitchRateField(const CommandCall& call);
void Explorer_OnVolumeField(const CommandCall& call);
void Explorer_OnSelectionField(const CommandCall& call);

void Explorer_OnKnob(const CommandCall& call);

void Explorer_StepPitch(double semitones);
void Explorer_SetWholePitch(Command command);
// The same, and plays the loaded or else the focused file.
void Explorer_PlayAtWholePitch(Command command);
// Also brings the pitch to the nearest step of the new kind.
void Explorer_ChooseKnobStep(Command command);
