// The commands that move around in the library and arrange the file list.
#pragma once

#include "explorer/commands/command_table.h"

// The notifications of the three combo boxes.
void Explorer_OnPathBox(const CommandCall& call);
void Explorer_OnViewModeBox(const CommandCall& call);
void Explorer_OnSearchBox(const CommandCall& call);

void Explorer_GoToPathBoxLocation();
// Reads the location again; with a text in the search box, searches it again.
void Explorer_Reload();

void Explorer_AddLocationAsShortcut();
// A number beyond the last shortcut stands for the last.
void Explorer_GoToShortcut(Command command);
// `step` is -1 or 1. From inside a shortcut, going back leads to that shortcut first.
void Explorer_StepShortcut(int step);

void Explorer_RunSortCommand(Command command);
void Explorer_LoadColumnPreset(Command command);
