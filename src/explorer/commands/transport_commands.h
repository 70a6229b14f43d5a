// The commands that play, pause, stop and move the preview.
#pragma once

#include "explorer/commands/command_table.h"

// Follows every command that plays a file: marks it, unless the user has turned that off.
void Explorer_AutoMarkPreviewedFile();

// The call's argument may be the path of a file to play.
void Explorer_Play(const CommandCall& call);
// Stopping a stopped preview unloads it.
void Explorer_Stop();
// Pausing a paused preview resumes it.
void Explorer_Pause();
void Explorer_PlayOr(Command whilePlaying);
// Starts a playing preview over, once the current message has been handled.
void Explorer_PostReplay();

void Explorer_PlayFromLastSeek();
void Explorer_PauseOrPlayFromLastSeek();
// Each time it swaps the file that plays with the one played before.
void Explorer_PlayPreviousFile();
void Explorer_PlayRandomFile();
// Stops a preview that already plays in that direction.
void Explorer_PlayInDirection(bool reverse);

void Explorer_RewindToStart();
// `direction` is -1 or 1.
void Explorer_StepPosition(int direction);

void Explorer_SetRepeat(bool repeat);
void Explorer_ToggleRepeat();
void Explorer_ToggleAutoAdvance();

void Explorer_UnloadPreview();
void Explorer_ShowSourceProperties();
void Explorer_ShowFadeSettings();
