// What happened to files, as it is passed on to the databases. Paths are full and ignore case.
#pragma once

#include <map>
#include <string>

#include "foundation/ascii.h"
#include "library/media_list_entry.h"

// From the old path to the new one.
using PathRenames = std::map<std::string, std::string, NoCaseLess>;

// From a path to the entry whose size, time and record now hold for that file.
using ChangedEntries = std::map<std::string, RefPtr<MediaListEntry>, NoCaseLess>;
