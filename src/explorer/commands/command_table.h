// Which function carries out each command.
#pragma once

#include <windows.h>

#include <optional>
#include <variant>

#include "host_api/commands.h"

// A WM_COMMAND, taken apart.
struct CommandCall {
  Command command;
  WORD notification = 0;  // Of a control; 0 for a menu item, an action or a click.
  LPARAM argument = 0;
};

// A handler takes as much of the call as it needs.
using CommandHandler = std::variant<void (*)(), void (*)(Command), void (*)(const CommandCall&)>;

std::optional<CommandHandler> Explorer_FindHandler(Command command);

// Whether the command belongs to a numbered run, which is recognised whatever the notification.
bool Explorer_IsNumberedCommand(Command command);
