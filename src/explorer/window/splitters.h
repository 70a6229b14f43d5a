// What the left mouse button drags in the window itself: the splitters between the panes, and a
// shortcut that is given another place in the folder tree. Points are in client coordinates.
#pragma once

#include <windows.h>

struct ShortcutEntry;

// Shows a splitter's cursor; false when the pointer is over none.
bool Explorer_SetSplitterCursor();

void Explorer_OnLeftButtonDown(POINT point);
void Explorer_OnLeftDoubleClick(POINT point);
void Explorer_OnMouseMove(POINT point);
void Explorer_OnLeftButtonUp(POINT point);
void Explorer_OnCaptureLost();

// Does nothing for null, which is what a folder item carries.
void Explorer_BeginShortcutDrag(const ShortcutEntry* shortcut);
// True until shortly after the drop. The tree must stay collapsed meanwhile.
bool Explorer_IsDraggingShortcut();

void Explorer_ResetMouseDrag();
