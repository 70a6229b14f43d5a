// The one way in for every menu item, button, action and control notification.
#pragma once

#include <windows.h>

#include "host_api/commands.h"

// The handler of WM_COMMAND.
void Explorer_OnCommand(HWND window, WPARAM wParam, LPARAM lParam);
// The same for a command that no message brought, such as a pick from a context menu.
void Explorer_OnCommand(Command command);
