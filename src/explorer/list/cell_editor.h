// The one edit control that lies over a metadata cell. ExplorerView::BeginCellEdit opens it and
// ExplorerView::EndCellEdit closes it; nothing else changes these variables.
#pragma once

#include <windows.h>

// Null, -1 and -1 while no cell is being edited.
extern HWND gCellEditWindow;
extern int gCellEditItem;
extern int gCellEditColumn;

// Drops the edit once the focus or the mouse is elsewhere, or the cell has moved.
void CellEdit_OnWatchdog();
// Drops the edit when its row no longer shows the file that it began on.
void CellEdit_OnListFilled();
