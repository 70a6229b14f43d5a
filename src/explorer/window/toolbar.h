// The host's toolbar at the top of the window.
#pragma once

#include <windows.h>

// Null while the toolbar is hidden, and when the host could not make one.
inline HWND gToolbarWindow = nullptr;

// Creates or destroys the toolbar, as the layout options ask.
void Explorer_SyncToolbar();

// Has the host redraw the buttons of one command, or of all for 0, from their states.
void Explorer_RefreshToolbars(int command = 0);
