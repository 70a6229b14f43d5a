// A burst of selection changes ends in one tick, which makes the first selected file the focused
// one and previews it as the options say.
#pragma once

// Set when a preview ended and moved the selection on: the next tick plays, whatever the options.
inline constinit bool gAutoAdvancePending = false;

void FileList_OnRowClicked();
// Puts the tick off when the row is selected now, and cancels it when not.
void FileList_OnRowChanged(int row);
void FileList_OnSelectionTick();
