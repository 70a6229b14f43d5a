// The window that shows the project. A click selects a track or an item and moves the edit cursor,
// a drag makes a time selection, and a double click previews an item's file in the module.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace host {

void CreateProjectView(HWND parent);
HWND ProjectView();

// To be called after every change to a project.
void RefreshProjectView();

// Inserts files at the track and time under a point of the screen. See InsertRequest::isRendered.
void DropOnProject(const std::vector<std::string>& paths, POINT onScreen, bool isRendered);

}  // namespace host
