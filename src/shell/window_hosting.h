// Creating the main window and showing it, in the host's docker or floating. A docked window is
// never merely hidden: hiding destroys it, and so does a change between docked and floating.
#pragma once

#include "explorer/explorer_needs.h"  // Declares Mex_ToggleWindow.

// The name under which the host's docker and screen sets know the window.
inline constexpr char kWindowIdentifier[] = "explorer";

// Creates the window hidden. `gMainWindow` stays null when that fails.
void Mex_CreateWindow();
// Does nothing when there is no window.
void Mex_DestroyWindow();

void Mex_AddToDocker(bool bringToFront);

bool Mex_IsWindowVisible();
