// The context menu of the peaks view.
#pragma once

// Offers the file list's commands for the previewed file and carries out the choice.
void Peaks_ShowContextMenu();
