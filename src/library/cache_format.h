// The lines of a metadata cache file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/ascii.h"
#include "host_api/line_file.h"
#include "library/media_info_record.h"

struct MetadataCacheEntry {
  uint64_t size = 0;
  int64_t modifiedTime = 0;
  RefPtr<MediaInfoRecord> record;  // Null: the file is known to have no metadata.
};

// By file name.
using MetadataCacheEntries = std::map<std::string, MetadataCacheEntry, NoCaseLess>;

// Bad lines are skipped; a foreign file gives no entries.
MetadataCacheEntries MetaCache_ReadLines(LineReader& reader);
void MetaCache_WriteLines(LineWriter& writer, const std::string& folder,
                          const MetadataCacheEntries& entries);
