// The commands that concern the window as a whole.
#pragma once

// Destroys a docked window, but only hides a floating one.
void Explorer_Close();
// Creates the window anew, in the docker or out of it.
void Explorer_ToggleDocking();

// Collapses the folder tree, or gives it its original size.
void Explorer_ToggleShortcutList();

void Explorer_ShowActionList();
void Explorer_CustomizeMenus();
