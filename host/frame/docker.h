// The docker: the part of the main window that holds the module's window. A docker's index names a
// side, and the host remembers one for each identifier.
#pragma once

#include <windows.h>

#include <string>

namespace host {

enum class DockerSide { Bottom, Left, Top, Right };

// Null while the docker is empty.
HWND DockedWindow();
const std::string& DockedTitle();
DockerSide DockedSide();

}  // namespace host
