// From a file's path to its metadata: through the folder's cache, or from the file itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/listed_location.h"
#include "library/media_info_record.h"
#include "library/media_list_entry.h"

enum class InfoLookup {
  CacheOnly = 1,    // Never opens the file.
  FileOnly = 2,     // Of what the cache knew, only the flags word is kept.
  CacheOrFile = 3,  // A file that changed is read again and keeps its user data.
};

// Null when the file has no metadata or was not read. `resolved`, when given, tells whether the
// answer is final. What is read from the file is stored in the folder's cache; a file that could
// not be opened is not final, and is tried again at the next look.
RefPtr<MediaInfoRecord> MediaInfo_GetForFile(std::string_view path, InfoLookup lookup,
                                             bool* resolved, uint64_t size, int64_t modifiedTime);

// Reads the file through the host and leaves the caches alone. For work on many files, whose cache
// updates are better made together: see MediaDB_CacheAndSaveChanges.
RefPtr<MediaInfoRecord> MediaInfo_ReadFile(std::string_view path);
// The same, but none when the host could not open the file: it is missing, or another program
// holds it. Null means that it was read and holds no metadata.
std::optional<RefPtr<MediaInfoRecord>> MediaInfo_TryReadFile(std::string_view path);

// Looks up an entry that has no record and is not resolved yet; true when that brought a record.
// Call it before giving an entry a new record, or that one would hide the file's own tags for good.
bool MediaInfo_ResolveEntry(std::string_view folder, MediaListEntry& entry);

// Gives the view's entry a record read from its file again, with its flags and measurements, and
// its edits when they are kept. False when the file could not be opened, as while another program
// holds it: then the entry keeps what was known of it.
bool MediaInfo_RereadEntry(ListedLocation& view, MediaListEntry& entry, const std::string& path,
                           bool keepEdits);

// Equal within a second, also across a shift of one or two hours (daylight saving, time zones).
bool MediaInfo_FileTimesMatch(int64_t a, int64_t b);
