// The function through which other extensions read a file's metadata, from the cache if it can.
#pragma once

#include "host_api/plugin.h"

EnumMetadataFunction API_EnumMetadataFromCacheOrFile;

// Ends `text` at its last '/' or '\', leaving the folder, and gives that separator. A text without
// one becomes empty, and the result is 0.
char Mex_CutAtLastSeparator(char* text);
