// The one way in for every load or play of a preview.
#pragma once

#include <windows.h>

// Decides how a start is synchronised with the bars of the host's transport.
enum class StartMode {
  Fresh,     // From the list, the default action or a play command.
  Continue,  // The loaded file again, at a given place.
  Seek,      // After a click in the waveform or a change of the selection.
};

// Loads `path`, or when it is null the loaded file again, in place of what was loaded, and plays
// it if asked to. `start` counts seconds of the source from the start of the play selection.
// A file that cannot be opened leaves nothing loaded; an automation item is ignored.
void Preview_Start(HWND window, double start, bool play, StartMode mode,
                   const char* path = nullptr);

// Rebuilds the preview where it is, after a change of its options. It plays if it was playing.
void Preview_Restart(HWND window);

// Moves the preview to `position`. It plays if it was playing or auto-play is on.
void Preview_Seek(double position);

// Shows `path` in the list and previews it; stops instead when that file is playing or paused.
void Preview_PlayPath(HWND window, const char* path, bool play);
