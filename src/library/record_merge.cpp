#include "library/record_merge.h"

#include <algorithm>

namespace {

const MediaInfoRecord kEmpty;

const MediaInfoRecord& OrEmpty(const MediaInfoRecord* record) {
  return record ? *record : kEmpty;
}

uint32_t FieldBit(MetadataField field) {
  return 1u << FieldIndex(field);
}

// Null differs from the empty text: a field edited to nothing is still edited.
bool SameField(const MediaInfoRecord& a, const MediaInfoRecord& b, MetadataField field) {
  const char* const textA = a.GetField(field);
  const char* const textB = b.GetField(field);
  const bool sameText =
      textA && textB ? std::string_view(textA) == textB : (textA == nullptr) == (textB == nullptr);
  return sameText && a.IsFieldEdited(field) == b.IsFieldEdited(field);
}

// Found by a walk, since a file may give a value an empty key, which GetUserField never finds.
std::optional<UserValue> ValueOf(const MediaInfoRecord& record, std::string_view key) {
  std::optional<UserValue> found;
  record.ForEachUserValue([&](const UserValue& value) {
    if (!found && value.key == key) found = value;
  });
  return found;
}

bool SameUserValue(const MediaInfoRecord& a, const MediaInfoRecord& b, std::string_view key) {
  const std::optional<UserValue> valueA = ValueOf(a, key);
  const std::optional<UserValue> valueB = ValueOf(b, key);
  return valueA && valueB ? valueA->text == valueB->text && valueA->flag == valueB->flag
                          : valueA.has_value() == valueB.has_value();
}

bool IsMeasured(MetadataField field) {
  return std::ranges::find(kMeasuredFields, field) != std::end(kMeasuredFields);
}

// One part of a record, which a merge takes whole from one side.
struct Part {
  enum class Kind { Flags, Field, UserValue };

  static Part Flags() { return {Kind::Flags, {}, {}}; }
  static Part Field(MetadataField field) { return {Kind::Field, field, {}}; }
  static Part UserValue(std::string_view key) { return {Kind::UserValue, {}, key}; }

  bool IsSame(const MediaInfoRecord& a, const MediaInfoRecord& b) const {
    switch (kind) {
      case Kind::Flags:
        return a.fileFlags == b.fileFlags;
      case Kind::Field:
        return SameField(a, b, field);
      case Kind::UserValue:
        return SameUserValue(a, b, key);
    }
    return true;
  }

  bool IsIn(const RecordParts& parts) const {
    switch (kind) {
      case Kind::Flags:
        return parts.HasFlags();
      case Kind::Field:
        return parts.HasField(field);
      case Kind::UserValue:
        return parts.HasUserValue(key);
    }
    return false;
  }

  bool IsHeldIn(const MediaInfoRecord& record) const {
    switch (kind) {
      case Kind::Flags:
        return record.fileFlags != 0;
      case Kind::Field:
        return record.GetField(field) != nullptr;
      case Kind::UserValue:
        return ValueOf(record, key).has_value();
    }
    return false;
  }

  // What reading the media file again would not bring back.
  bool HoldsUserDataIn(const MediaInfoRecord& record) const {
    switch (kind) {
      case Kind::Flags:
        return record.fileFlags != 0;
      case Kind::Field:
        return record.IsFieldEdited(field) ||
               (IsMeasured(field) && !record.FieldText(field).empty());
      case Kind::UserValue: {
        const std::optional<::UserValue> value = ValueOf(record, key);
        return value && value->flag;
      }
    }
    return false;
  }

  Kind kind;
  MetadataField field{};
  std::string_view key;
};

// A record made of parts of the two, each part taken whole from `mine` where `takesMine` says so
// and from `theirs` otherwise.
template <typename TakesMine>
RefPtr<MediaInfoRecord> Combine(const MediaInfoRecord& mine, const MediaInfoRecord& theirs,
                                TakesMine takesMine) {
  const auto result = MakeRef<MediaInfoRecord>();
  result->fileFlags = (takesMine(Part::Flags()) ? mine : theirs).fileFlags;
  for (const MetadataField field : kMetadataFields) {
    const MediaInfoRecord& source = takesMine(Part::Field(field)) ? mine : theirs;
    result->SetField(field, source.GetField(field), source.IsFieldEdited(field));
  }
  const auto take = [&](std::string_view key) {
    const MediaInfoRecord& source = takesMine(Part::UserValue(key)) ? mine : theirs;
    if (const std::optional<UserValue> value = ValueOf(source, key))
      result->SetUserField(key, value->text, value->flag);
  };
  mine.ForEachUserValue([&](const UserValue& value) { take(value.key); });
  theirs.ForEachUserValue([&](const UserValue& value) {
    if (!ValueOf(mine, value.key)) take(value.key);
  });
  return result;
}

RefPtr<MediaInfoRecord> Copy(RecordVersion version) {
  return OrEmpty(version.record).Clone();
}

bool Changed(RecordVersion from, RecordVersion to) {
  return !OrEmpty(from.record).HasSameContent(OrEmpty(to.record));
}

std::optional<RefPtr<MediaInfoRecord>> MergeSinceBase(RecordVersion base, RecordVersion mine,
                                                      RecordVersion theirs,
                                                      const RecordParts& touched) {
  if (!mine.held) {
    const bool keptThere = theirs.held && (!base.held || Changed(base, theirs));
    return keptThere ? std::optional(Copy(theirs)) : std::nullopt;
  }
  if (!theirs.held) {
    const bool keptHere = !base.held || Changed(base, mine) || !touched.IsEmpty();
    return keptHere ? std::optional(Copy(mine)) : std::nullopt;
  }
  const MediaInfoRecord& old = OrEmpty(base.record);
  const MediaInfoRecord& own = OrEmpty(mine.record);
  return Combine(own, OrEmpty(theirs.record),
                 [&](const Part& part) { return part.IsIn(touched) || !part.IsSame(old, own); });
}

std::optional<RefPtr<MediaInfoRecord>> MergeWithoutBase(RecordVersion mine, RecordVersion theirs,
                                                        const RecordParts& touched) {
  if (!theirs.held) return mine.held ? std::optional(Copy(mine)) : std::nullopt;
  const MediaInfoRecord& own = mine.held ? OrEmpty(mine.record) : kEmpty;
  const MediaInfoRecord& other = OrEmpty(theirs.record);
  // Left alone here, what this side holds of the user's is only what it saw of the file before,
  // which the other side may have taken away since.
  RefPtr<MediaInfoRecord> merged = Combine(own, other, [&](const Part& part) {
    return part.IsIn(touched) ||
           (part.IsHeldIn(own) && !part.HoldsUserDataIn(own) && !part.HoldsUserDataIn(other));
  });
  if (!mine.held && !merged->HasUserDataOrMeasurements()) return std::nullopt;
  return merged;
}

}  // namespace

RecordParts RecordParts::Between(const MediaInfoRecord* before, const MediaInfoRecord* after) {
  RecordParts parts;
  if (before == after) return parts;
  const MediaInfoRecord& old = OrEmpty(before);
  const MediaInfoRecord& now = OrEmpty(after);
  parts.flags_ = old.fileFlags != now.fileFlags;
  for (const MetadataField field : kMetadataFields) {
    if (!SameField(old, now, field)) parts.fields_ |= FieldBit(field);
  }
  const auto compare = [&](const UserValue& value) {
    if (!SameUserValue(old, now, value.key)) parts.userKeys_.emplace(value.key);
  };
  old.ForEachUserValue(compare);
  now.ForEachUserValue(compare);
  return parts;
}

RecordParts RecordParts::HeldAsUserData(const MediaInfoRecord* record) {
  RecordParts parts;
  if (!record) return parts;
  parts.flags_ = Part::Flags().HoldsUserDataIn(*record);
  for (const MetadataField field : kMetadataFields) {
    if (Part::Field(field).HoldsUserDataIn(*record)) parts.fields_ |= FieldBit(field);
  }
  record->ForEachUserValue([&](const UserValue& value) {
    if (value.flag) parts.userKeys_.emplace(value.key);
  });
  return parts;
}

void RecordParts::Add(const RecordParts& other) {
  flags_ = flags_ || other.flags_;
  fields_ |= other.fields_;
  userKeys_.insert(other.userKeys_.begin(), other.userKeys_.end());
}

bool RecordParts::HasField(MetadataField field) const {
  return IsValidField(field) && (fields_ & FieldBit(field)) != 0;
}

std::optional<RefPtr<MediaInfoRecord>> MediaInfo_MergeRecords(
    const std::optional<RecordVersion>& base, RecordVersion mine, RecordVersion theirs,
    const RecordParts& touched) {
  return base ? MergeSinceBase(*base, mine, theirs, touched)
              : MergeWithoutBase(mine, theirs, touched);
}
