// Screen sets: numbered layouts of the module's windows, kept in the configuration.
#pragma once

namespace host {

void SaveScreenset(int number);
// A set that was never saved closes the windows.
void LoadScreenset(int number);

}  // namespace host
