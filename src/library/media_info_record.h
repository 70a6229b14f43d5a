// One file's metadata, shared by the list entries, caches and databases that know the file.
//
// Half a million of these are alive at once, so all texts of a record lie in one block. A text that
// a record hands out is NUL-terminated and valid until the next change to that record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/ref_ptr.h"
#include "library/metadata_field.h"

// The value of a user column. `flag` says that the user entered it, so the file does not hold it.
struct UserValue {
  std::string_view key;
  std::string_view text;
  bool flag = false;
};

class MediaInfoRecord : public RefCounted<MediaInfoRecord> {
 public:
  static constexpr int32_t kFavorite = 0x1;

  // Stored with the file in caches and databases. Bits other than kFavorite are only carried along.
  int32_t fileFlags = 0;

  bool IsFavorite() const { return (fileFlags & kFavorite) != 0; }

  // Null when the field was never set, which differs from a field edited to the empty text.
  const char* GetField(MetadataField field) const;
  // Empty when the field was never set.
  std::string_view FieldText(MetadataField field) const {
    if (!IsValidField(field)) return {};
    const uint32_t begin = starts_[FieldIndex(field)];
    const uint32_t end = starts_[FieldIndex(field) + 1];
    return begin == end ? std::string_view() : std::string_view(&texts_[begin], end - begin - 1);
  }
  // The texts of the fields from `first` to `last` as they lie in the record, in field order, each
  // ended by its NUL; a field that was never set takes no room. No text holds a NUL.
  std::string_view FieldBlock(MetadataField first, MetadataField last) const {
    const uint32_t begin = starts_[FieldIndex(first)];
    return {texts_.data() + begin, starts_[FieldIndex(last) + 1] - begin};
  }
  // Line breaks become blanks, and a text ends at its first NUL. A null text changes nothing.
  void SetField(MetadataField field, const char* text, bool edited);
  void SetField(MetadataField field, std::string_view text, bool edited);
  bool IsFieldEdited(MetadataField field) const;

  // Keys are case-sensitive; positions count in key order.
  std::optional<UserValue> GetUserField(std::string_view key) const;
  std::optional<UserValue> GetUserField(int position) const;
  void SetUserField(std::string_view key, std::string_view text, bool flag);
  // `visit` must not change this record.
  template <typename Visit>
  void ForEachUserValue(Visit visit) const {
    for (size_t at = starts_.back(); at < texts_.size();) visit(ReadUserValue(at));
  }

  bool HasFlaggedUserValue() const;
  // An edited field or a flagged user value.
  bool HasEdits() const { return editedMask_ != 0; }
  // What the user gave the file: edits or a flags word. A file that changed keeps them.
  bool HasUserData() const { return HasEdits() || fileFlags != 0; }
  // Of the analysis; they hold only while the file is unchanged.
  bool HasMeasurements() const;
  // Anything that reading the media file again would not bring back.
  bool HasUserDataOrMeasurements() const { return HasUserData() || HasMeasurements(); }

  // Keeps the room for texts, so that a reader can fill one record again and again and Clone it.
  void Clear();
  // A copy that holds no spare room.
  RefPtr<MediaInfoRecord> Clone() const;
  bool HasSameContent(const MediaInfoRecord& other) const;

 private:
  // Moves `at` past the value.
  UserValue ReadUserValue(size_t& at) const;
  // Where the key's value begins and ends; an empty range at its place when there is none.
  std::pair<size_t, size_t> FindUserValue(std::string_view key) const;

  // Bit i for field i, and one more for "some user value is flagged".
  uint32_t editedMask_ = 0;
  // Field i and its NUL lie in [starts_[i], starts_[i + 1]). The user values follow in key order,
  // each as a flag byte, the key, a NUL, the text and a NUL.
  std::array<uint32_t, kMetadataFieldCount + 1> starts_{};
  std::string texts_;
};

// Makes `record` an empty one when it is null.
MediaInfoRecord& MediaInfo_EnsureRecord(RefPtr<MediaInfoRecord>& record);
// The record to change for this holder alone: made when null, and copied first when another holds
// it too. A cache that shares a record must see it change through its own calls, or it could not
// tell what the change took away.
MediaInfoRecord& MediaInfo_OwnRecord(RefPtr<MediaInfoRecord>& record);

// When a file is read again, these copy into the `fresh` record what only the `old` one knows.
// Either may be null; `fresh` is made when there is something to copy.
void MediaInfo_CarryFlags(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh);
// Edited fields and flagged user values, which stay marked.
void MediaInfo_CarryEdits(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh);
// Peak volume and loudness.
void MediaInfo_CarryMeasurements(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh);
// Flags and edits.
void MediaInfo_CarryUserData(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh);
// For two records of one file: adds to `kept` the flags, edits, flagged user values and
// measurements of `other` that `kept` has none of its own for.
void MediaInfo_AddUserDataOf(const MediaInfoRecord& other, RefPtr<MediaInfoRecord>& kept);
