// Reading a location's entries: the drives, a database or a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/media_list_entry.h"

EntryList Explorer_ListDrives();

// Takes what a running scan holds so far, or else the list file. Entries of `previous` that have
// not changed are shared, not made again.
EntryList Explorer_ListDatabase(std::string_view location, std::vector<std::string>& rootPaths,
                                const EntryList& previous);

// Opens no media file: metadata comes from the folder's cache, which also forgets the files that
// are gone. A folder that cannot be listed has no entries, and its cache stays as it is.
EntryList Explorer_ListFolder(std::string_view folder);
bool Explorer_CanListFolder(std::string_view folder);
