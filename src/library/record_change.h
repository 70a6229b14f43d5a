// Caches and databases each hold their own copy of a file's record, and an action changes only the
// copy in front of it. This passes on to another copy what the action changed, and nothing else.
#pragma once

#include "foundation/ref_ptr.h"
#include "library/media_info_record.h"

// A copy of `current` that takes from `after` every field, user value and flags word in which
// `after` differs from `before`. A null record counts as an empty one.
RefPtr<MediaInfoRecord> MediaInfo_ApplyChange(const MediaInfoRecord* before,
                                              const MediaInfoRecord* after,
                                              const MediaInfoRecord& current);
