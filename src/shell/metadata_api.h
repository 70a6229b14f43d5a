// The function through which other extensions read a file's metadata, from the cache if it can.
#pragma once

#include "host_api/plugin.h"

EnumMetadataFunction API_EnumMetadataFromCacheOrFile;
