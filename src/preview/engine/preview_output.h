// Where a preview sounds: on a hardware output, or through a track of the project.
#pragma once

#include <windows.h>

enum class PreviewMedia { Audio, Midi, Video };

// Sets the current record's output channel or track from gOutputIndex and the kind of media.
void Preview_ChooseOutput(PreviewMedia media);

// Reads gOutputIndex from the settings.
void Preview_LoadOutputSetting();

// Makes `index` the value of gOutputIndex, saves it, and moves the loaded preview there.
void Preview_SetOutput(HWND window, int index);

// Shows the menu of outputs under the output button of `window`, then applies and saves the choice.
void Preview_ShowOutputMenu(HWND window);
