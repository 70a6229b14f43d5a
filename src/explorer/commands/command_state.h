// Whether a command shows as on, off or disabled, in menus and on the toolbar.
#pragma once

#include <windows.h>

#include "host_api/commands.h"

enum class CommandState { NotToggle = -1, Off = 0, On = 1, Disabled = 2 };

CommandState Explorer_GetCommandState(Command command);

// Checks and greys the items of a menu and its submenus.
void Explorer_UpdateMenuStates(HMENU menu);

// 0 while the list shows details, above 0 while it is a plain list.
int Explorer_GetViewMode();
