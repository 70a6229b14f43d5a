// The functions that tell the host, and other extensions, how the window would insert a file: which
// part of it, at which pitch, rate and volume, and onto which note of a sampler.
#pragma once

#include "host_api/plugin.h"

// For the file that is loaded for preview; 0 when there is none.
LastPlayedFileInfoFunction API_MexGetLastPlayedFileInfo;

// For a file that is selected in the list, loaded for preview, or rendered for a drag. Any other
// gets defaults and 0. Nothing is written while the window is hidden.
InsertedFileInfoFunction API_MexGetInsertedFileInfo;
