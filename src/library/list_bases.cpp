#include "library/list_bases.h"

#include <algorithm>
#include <utility>

#include "library/record_merge.h"

namespace {

// A null record counts as an empty one.
bool HasSameContent(const MediaInfoRecord* a, const MediaInfoRecord* b) {
  static const MediaInfoRecord kNone;
  return (a ? *a : kNone).HasSameContent(b ? *b : kNone);
}

// A list whose record of a file holds no field, or that holds no record, knows the file by its path
// alone, or by its path, size and time.
bool HoldsFields(const MediaInfoRecord* record) {
  return record && std::ranges::any_of(kMetadataFields, [record](MetadataField field) {
           return record->GetField(field) != nullptr;
         });
}

// The file's own values of `from`, which reading the file gives, where `record` has none: the
// fields that the user did not edit and the user values that the user did not set.
void AddFileValuesOf(const MediaInfoRecord& from, RefPtr<MediaInfoRecord>& record) {
  for (const MetadataField field : kMetadataFields) {
    const char* const text = from.GetField(field);
    if (text && !from.IsFieldEdited(field) && !(record && record->GetField(field)))
      MediaInfo_OwnRecord(record).SetField(field, text, false);
  }
  from.ForEachUserValue([&](const UserValue& value) {
    if (!value.flag && !(record && record->GetUserField(value.key)))
      MediaInfo_OwnRecord(record).SetUserField(value.key, value.text, false);
  });
}

}  // namespace

void ListBases::Handle::Taken(MediaListEntry& entry, RefPtr<MediaInfoRecord> record) const {
  const std::shared_ptr<Bases> bases = bases_.lock();
  const auto found = bases ? bases->find(&entry) : Bases::iterator();
  if (!bases || found == bases->end()) return;
  entry.info = std::move(record);
  bases->erase(found);  // Which may let go of the entry.
}

void ListBases::Keep(MediaListEntry& entry) {
  const auto [kept, isNew] = bases_->try_emplace(&entry);
  if (!isNew) return;
  kept->second = {RefPtr(&entry),
                  {entry.size, entry.modifiedTime, entry.info ? entry.info->Clone() : nullptr}};
}

const ListedBase* ListBases::Find(const MediaListEntry& entry) const {
  const auto found = bases_->find(&entry);
  return found == bases_->end() ? nullptr : &found->second.base;
}

void MediaDB_MergeIntoListed(MediaListEntry& listed, const MediaListEntry& shown,
                             const ListedBase* base) {
  // A list that knows the file by its path alone took none of the file's values away, and takes the
  // view's, with the stamp that they were read at.
  const bool takesFileValues = !HoldsFields(listed.info.get()) && HoldsFields(shown.info.get());
  if (takesFileValues || !base || shown.size != base->size ||
      shown.modifiedTime != base->modifiedTime) {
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
  // The merge took the list's favourite, edits and user values, set or taken away, and read the
  // fields that the list lacks as taken away.
  if (takesFileValues) AddFileValuesOf(*shown.info, listed.info);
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
