// Everything that the window needs from the shell, which defines these.
#pragma once

struct ActionSection;

// Hides a visible window. Otherwise shows it, creating it first when there is none.
void Mex_ToggleWindow(bool activate);

// The registered section that holds the window's actions and their keys.
ActionSection* Mex_ActionSection();
