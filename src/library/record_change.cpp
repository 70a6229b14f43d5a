#include "library/record_change.h"

#include "library/record_merge.h"

RefPtr<MediaInfoRecord> MediaInfo_ApplyChange(const MediaInfoRecord* before,
                                              const MediaInfoRecord* after,
                                              const MediaInfoRecord& current) {
  // Every side holds the file, so the merge keeps it.
  return *MediaInfo_MergeRecords(RecordVersion::Of(before), RecordVersion::Of(after),
                                 RecordVersion::Of(&current));
}
