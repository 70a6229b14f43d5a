// The hooks that the host calls about its commands, menus and toolbars.
#pragma once

#include <windows.h>

#include "host_api/plugin.h"
#include "host_api/window_ids.h"

CommandHook Mex_HookCommand;
ToggleStateHook Mex_ToggleActionState;
MenuHook Mex_HookCustomMenu;
ToolbarIconHook Mex_ToolbarIconMap;

// The caller owns the menu; null when it cannot be loaded.
HMENU Mex_LoadLocalizedMenu(HINSTANCE module, Menu menu);
