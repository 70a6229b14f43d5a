// The state of a drag of files that passes over the window, and the cursor that shows it.
#pragma once

#include "host_api/window_ids.h"

enum class DragState {
  None = 0,
  Move = 1,  // Alt is held.
  Copy = 2,
  JustEnded = 3,  // A drag out of the list is over, and no drop has arrived.
};
inline DragState gDragState = DragState::None;

// Any state but `None` falls back to `None` after a few seconds, in case the drag's end is missed.
void Explorer_SetDragState(DragState state);
// Sets `Move` or `Copy`, with its cursor.
void Explorer_ShowDragMode(bool move);
void Explorer_SetThemeCursor(Cursor cursor);

// Whether files can be dropped at this screen position. A tree item there gets selected.
bool Explorer_QueryDropTarget(int x, int y);
