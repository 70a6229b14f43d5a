// Reading the window's settings when it is created, and writing those that are not saved as they
// change.
#pragma once

#include <string>

#include "explorer/window/option_words.h"

inline constexpr char kViewModeKey[] = "view";
inline constexpr char kRepeatKey[] = "repeat";

// Everything that lives in a plain variable; the controls are left alone.
void Explorer_LoadSettings();
// Pane sizes, volume and location. Those that could not be read as the window opened are written
// only once the user has changed them.
void Explorer_SaveSettingsAtClose();

void Explorer_SaveOption(const OptionWord& word);
// The size that Explorer_TreeSize gives.
void Explorer_SaveTreeSize();

// Where the window was when it last closed; the desktop at first.
std::string Explorer_LastLocation();
// Once the window shows the location that Explorer_LastLocation gave. While that could not be
// read, the location shown in its place is not written back at close.
void Explorer_NoteFirstLocation();
