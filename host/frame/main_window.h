// The host's frame: its menu, the project view, the docker and a status line.
#pragma once

#include <windows.h>

#include <string>

namespace host {

// It starts hidden. Closing it posts WM_QUIT and leaves it to its maker to destroy.
void CreateMainWindow();
HWND MainWindow();

// Places the project view and the docker anew.
void LayOutMainWindow();

void ShowStatus(std::string text);

}  // namespace host
