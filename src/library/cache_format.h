// The lines of a metadata cache file:
//
//   C10018 "D:\Drums"                  the version and the folder
//   F kick.wav 88244 0 1700000000 1    name, size low and high, time, flags
//   D t Kick A "Edited artist"         fields by letter; upper case marks an edit
//   U Mood dark 1                      a user value and its flag
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/ascii.h"
#include "host_api/line_file.h"
#include "library/media_info_record.h"

struct MetadataCacheEntry {
  bool HasUserData() const { return record && record->HasUserData(); }
  // Reading the file again would bring back all that it holds.
  bool IsExpendable() const { return !record || !record->HasUserDataOrMeasurements(); }
  int32_t FileFlags() const { return record ? record->fileFlags : 0; }

  uint64_t size = 0;
  int64_t modifiedTime = 0;
  RefPtr<MediaInfoRecord> record;  // Null: the file is known to have no metadata.
};

// By file name.
using MetadataCacheEntries = std::map<std::string, MetadataCacheEntry, NoCaseLess>;

struct MetadataCacheContent {
  MetadataCacheEntries entries;
};

// A file line cut short keeps its lines while it still gives the name; a damaged line costs only
// the file it belongs to, and a file named twice keeps the user data of both; a foreign file gives
// nothing. Ask the reader afterwards whether it read the whole file.
MetadataCacheContent MetaCache_ReadLines(LineReader& reader);
// Only the entries: the lines that went to no file as the cache was read are left out, since any
// other reader would give them to the file before them, or end its reading there.
void MetaCache_WriteLines(LineWriter& writer, const std::string& folder,
                          const MetadataCacheContent& content);
