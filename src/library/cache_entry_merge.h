// Merging a metadata cache's entry for one file, as this process holds it, with the one that the
// cache's file holds now, which another process may have saved. The records merge part by part
// (see MediaInfo_MergeRecords); the merged entry takes the size and time of the side whose reading
// of the media file it holds.
#pragma once

#include <optional>

#include "library/cache_format.h"
#include "library/record_merge.h"

// `base` is what the cache's file held for the file when this process last read or wrote it, none
// when it held nothing; `touched`, the parts that the user changed here since. Null sides have no
// entry. None when the merged entry goes.
std::optional<MetadataCacheEntry> MetaCache_MergeSince(
    const std::optional<MetadataCacheEntry>& base, const MetadataCacheEntry* mine,
    const MetadataCacheEntry* theirs, const RecordParts& touched);
// Without the version that this process last saw, as after a read that failed: of another state
// of the media file, only what the user gave it holds, and what was read here stands.
std::optional<MetadataCacheEntry> MetaCache_MergeWithoutBase(const MetadataCacheEntry* mine,
                                                             const MetadataCacheEntry* theirs,
                                                             const RecordParts& touched);
