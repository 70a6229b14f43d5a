// The commands of the host's own main menu: projects, transport, tracks, tempo, docking and screen
// sets. The module is offered each command first.
#pragma once

namespace host {

// Carries out a command of the main window's menu, unless the module takes it.
void RunHostCommand(int command);

}  // namespace host
