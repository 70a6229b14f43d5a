// Where a preview sounds: on a hardware output, or through a track of the project.
#pragma once

#include <windows.h>

enum class PreviewMedia { Audio, Midi, Video };

// Sets the current record's output channel or track from gOutputIndex and the kind of media.
void Preview_ChooseOutput(PreviewMedia media);

// Shows the menu of outputs under the output button of `window`, then applies and saves the choice.
void Preview_ShowOutputMenu(HWND window);
