// Turning what a host source tells of its file into the file's metadata record.
#pragma once

#include "host_api/pcm_source.h"
#include "library/media_info_record.h"

// The fixed fields, from the source's tags and its own properties, and the user columns' values.
// Null for a null source and for one that tells nothing.
RefPtr<MediaInfoRecord> MediaInfo_FillFromSource(PCM_source* source);
