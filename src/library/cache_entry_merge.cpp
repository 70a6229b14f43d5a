#include "library/cache_entry_merge.h"

#include <utility>

namespace {

const MediaInfoRecord kNoRecord;

RecordVersion VersionOf(const MetadataCacheEntry* entry) {
  return entry ? RecordVersion::Of(entry->record.get()) : kNoEntry;
}

bool IsSameFile(const MetadataCacheEntry& a, const MetadataCacheEntry& b) {
  return a.size == b.size && a.modifiedTime == b.modifiedTime;
}

// Whether the record holds what reading the file gave, beside the user's flags word.
bool KnowsFile(const RefPtr<MediaInfoRecord>& record) {
  return record && !record->FieldBlock(MetadataField::Title, MetadataField::Image).empty();
}

// The merged record goes with the size and time of the side whose reading of the file it holds;
// where it holds what one side has, it is that side's record, which list entries may share.
MetadataCacheEntry EntryOf(RefPtr<MediaInfoRecord> merged, const MetadataCacheEntry& stamped,
                           const MetadataCacheEntry* mine, const MetadataCacheEntry* theirs) {
  for (const MetadataCacheEntry* side : {mine, theirs}) {
    if (side && (side->record ? *side->record : kNoRecord).HasSameContent(*merged)) {
      merged = side->record;
      break;
    }
  }
  return {stamped.size, stamped.modifiedTime, std::move(merged)};
}

}  // namespace

std::optional<MetadataCacheEntry> MetaCache_MergeSince(
    const std::optional<MetadataCacheEntry>& base, const MetadataCacheEntry* mine,
    const MetadataCacheEntry* theirs, const RecordParts& touched) {
  const std::optional<RefPtr<MediaInfoRecord>> merged = MediaInfo_MergeRecords(
      base ? VersionOf(&*base) : kNoEntry, VersionOf(mine), VersionOf(theirs), touched);
  if (!merged) return std::nullopt;
  const bool readHere = mine && (!theirs || !base || !IsSameFile(*mine, *base));
  return EntryOf(*merged, readHere ? *mine : *theirs, mine, theirs);
}

std::optional<MetadataCacheEntry> MetaCache_MergeWithoutBase(const MetadataCacheEntry* mine,
                                                             const MetadataCacheEntry* theirs,
                                                             const RecordParts& touched) {
  const bool readHere = mine && (!theirs || KnowsFile(mine->record));
  RefPtr<MediaInfoRecord> theirsHeld = theirs ? theirs->record : nullptr;
  if (readHere && theirs && !IsSameFile(*mine, *theirs)) {
    theirsHeld = nullptr;
    MediaInfo_CarryUserData(theirs->record.get(), theirsHeld);
  }
  const std::optional<RefPtr<MediaInfoRecord>> merged =
      MediaInfo_MergeRecords(std::nullopt, VersionOf(mine),
                             theirs ? RecordVersion::Of(theirsHeld.get()) : kNoEntry, touched);
  if (!merged) return std::nullopt;
  return EntryOf(*merged, readHere ? *mine : *theirs, mine, theirs);
}
