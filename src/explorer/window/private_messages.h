// The messages through which the host, its controls and the preview talk to the window.
#pragma once

#include <windows.h>

// Ignores any other message.
void Explorer_OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam);
