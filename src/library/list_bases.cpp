#include "library/list_bases.h"

#include "library/record_merge.h"

namespace {

// A null record counts as an empty one.
bool HasSameContent(const MediaInfoRecord* a, const MediaInfoRecord* b) {
  static const MediaInfoRecord kNone;
  return (a ? *a : kNone).HasSameContent(b ? *b : kNone);
}

}  // namespace

void ListBases::Keep(MediaListEntry& entry) {
  const auto [kept, isNew] = bases_.try_emplace(&entry);
  if (!isNew) return;
  kept->second = {RefPtr(&entry),
                  {entry.size, entry.modifiedTime, entry.info ? entry.info->Clone() : nullptr}};
}

const ListedBase* ListBases::Find(const MediaListEntry& entry) const {
  const auto found = bases_.find(&entry);
  return found == bases_.end() ? nullptr : &found->second.base;
}

void MediaDB_MergeIntoListed(MediaListEntry& listed, const MediaListEntry& shown,
                             const ListedBase* base) {
  if (!base || shown.size != base->size || shown.modifiedTime != base->modifiedTime) {
    listed.size = shown.size;
    listed.modifiedTime = shown.modifiedTime;
  }
  if (!base || HasSameContent(listed.info.get(), base->record.get())) {
    listed.info = shown.info;
    return;
  }
  // Every side holds the file, so the merge keeps it.
  listed.info = *MediaInfo_MergeRecords(RecordVersion::Of(base->record.get()),
                                        RecordVersion::Of(shown.info.get()),
                                        RecordVersion::Of(listed.info.get()));
}

bool MediaDB_IsListedAsShown(const MediaListEntry& listed, const MediaListEntry& shown) {
  return listed.size == shown.size && listed.modifiedTime == shown.modifiedTime &&
         HasSameContent(listed.info.get(), shown.info.get());
}

bool MediaDB_LeavesList(const MediaListEntry& listed, const MediaListEntry& shown,
                        const ListedBase* base) {
  const MediaInfoRecord* const had = base ? base->record.get() : shown.info.get();
  return MediaDB_IsListedAsShown(listed, shown) ||
         !MediaInfo_MergeRecords(RecordVersion::Of(had), kNoEntry,
                                 RecordVersion::Of(listed.info.get()));
}

bool MediaDB_ReturnsToList(const MediaListEntry& shown, const ListedBase* base) {
  return base && MediaInfo_MergeRecords(RecordVersion::Of(base->record.get()),
                                        RecordVersion::Of(shown.info.get()), kNoEntry);
}
