// Without Windows there are no metadata caches: the portable code's word to them goes nowhere.
#include "library/metadata_cache.h"

void MetaCache_KeepVersionBefore(std::string_view, RefPtr<MediaInfoRecord>, uint64_t, int64_t) {}
