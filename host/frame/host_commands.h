#pragma once

namespace host {

// Carries out a command of the main window's menu, unless the module takes it.
void RunHostCommand(int command);

}  // namespace host
