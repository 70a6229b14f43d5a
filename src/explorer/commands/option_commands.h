// The commands that change an option.
#pragma once

#include "host_api/commands.h"

// Changes the option's word, saves it and brings the window up to date.
void Explorer_RunOption(Command command);

void Explorer_RestoreSearchDefaults();
