// Following the preview while it plays: its peaks, its position and its end.
#pragma once

// A tick of the position timer: builds some peaks and shows the position.
void Explorer_FollowPreview();
// Stops a preview that has ended or is out of sight, or goes on to the next file.
void Explorer_CheckPreviewEnd();
// Without a loaded source, makes the next one start with a fresh display. True when that is so.
bool Explorer_ResetProgressIfUnloaded();

// Has the peaks view draw its waveform anew.
void Explorer_RedrawPeaks();
// Shows or hides the peaks view's scroll bars, as the options ask.
void Explorer_SyncPeaksScrollBars();
