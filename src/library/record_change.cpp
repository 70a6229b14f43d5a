#include "library/record_change.h"

#include <optional>
#include <string_view>

namespace {

const MediaInfoRecord kEmpty;

struct FieldValue {
  const char* text;
  bool edited;

  explicit FieldValue(const MediaInfoRecord& record, MetadataField field)
      : text(record.GetField(field)), edited(record.IsFieldEdited(field)) {}

  bool operator==(const FieldValue& other) const {
    const bool sameText =
        text && other.text ? std::string_view(text) == other.text : text == other.text;
    return sameText && edited == other.edited;
  }
};

bool SameUserValue(const std::optional<UserValue>& a, const std::optional<UserValue>& b) {
  return a && b ? a->text == b->text && a->flag == b->flag : a.has_value() == b.has_value();
}

}  // namespace

RefPtr<MediaInfoRecord> MediaInfo_ApplyChange(const MediaInfoRecord* before,
                                              const MediaInfoRecord* after,
                                              const MediaInfoRecord& current) {
  const MediaInfoRecord& old = before ? *before : kEmpty;
  const MediaInfoRecord& changed = after ? *after : kEmpty;
  const auto result = MakeRef<MediaInfoRecord>();

  result->fileFlags = old.fileFlags != changed.fileFlags ? changed.fileFlags : current.fileFlags;
  for (const MetadataField field : kMetadataFields) {
    const bool isChanged = FieldValue(old, field) != FieldValue(changed, field);
    const MediaInfoRecord& source = isChanged ? changed : current;
    result->SetField(field, source.GetField(field), source.IsFieldEdited(field));
  }

  const auto take = [&](std::string_view key) {
    const bool isChanged = !SameUserValue(old.GetUserField(key), changed.GetUserField(key));
    const std::optional<UserValue> value = (isChanged ? changed : current).GetUserField(key);
    if (value) result->SetUserField(key, value->text, value->flag);
  };
  current.ForEachUserValue([&](const UserValue& value) { take(value.key); });
  changed.ForEachUserValue([&](const UserValue& value) {
    if (!current.GetUserField(value.key)) take(value.key);
  });
  return result;
}
