// Reading the window's settings when it is created, and writing those that are not saved as they
// change.
#pragma once

#include <string>

#include "explorer/window/option_words.h"

inline constexpr char kViewModeKey[] = "view";
inline constexpr char kRepeatKey[] = "repeat";

// Everything that lives in a plain variable; the controls are left alone.
void Explorer_LoadSettings();
// Pane sizes, volume and location.
void Explorer_SaveSettingsAtClose();

void Explorer_SaveOption(const OptionWord& word);
// The size that Explorer_TreeSize gives.
void Explorer_SaveTreeSize();

// Where the window was when it last closed; the desktop at first.
std::string Explorer_LastLocation();
