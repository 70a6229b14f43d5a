/*
 * Edits records in place: a setter replaces one stretch of the text block, then brings the offsets
 * and the edited mask back in line. Setting a field shifts the later offsets, the last of which is
 * where the user values begin, so these move along. Look-ups of user values walk that tail from
 * its start. The Carry functions and MediaInfo_AddUserDataOf merge two records through these
 * setters.
 */
#include "library/media_info_record.h"

#include <algorithm>

namespace {

// The bit just above those of the fields, so a 32-bit mask has room for at most 31 fields.
constexpr uint32_t kUserValueFlagged = 1u << kMetadataFieldCount;

constexpr uint32_t EditedBit(MetadataField field) {
  return 1u << FieldIndex(field);
}

void SetBit(uint32_t& mask, uint32_t bit, bool on) {
  mask = on ? mask | bit : mask & ~bit;
}

std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// The files hold a value on one line.
void BlankLineBreaks(char* text, size_t size) {
  std::replace_if(
      text, text + size, [](char c) { return c == '\r' || c == '\n'; }, ' ');
}

}  // namespace

// A field never set yields a default view, whose data() is null; one set to the empty text yields
// a pointer to its NUL.
const char* MediaInfoRecord::GetField(MetadataField field) const {
  return FieldText(field).data();
}

void MediaInfoRecord::SetField(MetadataField field, const char* text, bool edited) {
  if (text) SetField(field, std::string_view(text), edited);
}

void MediaInfoRecord::SetField(MetadataField field, std::string_view text, bool edited) {
  if (!IsValidField(field)) return;
  text = UpToNul(text);
  const size_t index = FieldIndex(field);
  const uint32_t begin = starts_[index];
  const uint32_t oldSize = starts_[index + 1] - begin;
  const uint32_t newSize = static_cast<uint32_t>(text.size()) + 1;

  // In this order, because `text` may lie in the block that changes.
  texts_.replace(begin, oldSize, text);
  // From here on only the length of `text` counts: the replace may have moved or overwritten the
  // bytes it views.
  texts_.insert(begin + text.size(), 1, '\0');
  BlankLineBreaks(&texts_[begin], text.size());

  // The difference may wrap, and the sum wraps back: from 9 bytes to 4 it is 2^32 - 5, which takes
  // an offset of 20 to 15.
  for (size_t later = index + 1; later < starts_.size(); ++later)
    starts_[later] += newSize - oldSize;
  SetBit(editedMask_, EditedBit(field), edited);
}

bool MediaInfoRecord::IsFieldEdited(MetadataField field) const {
  return IsValidField(field) && (editedMask_ & EditedBit(field)) != 0;
}

std::optional<UserValue> MediaInfoRecord::GetUserField(std::string_view key) const {
  if (key.empty()) return std::nullopt;
  for (size_t at = starts_.back(); at < texts_.size();) {
    if (const UserValue value = ReadUserValue(at); value.key == key) return value;
  }
  return std::nullopt;
}

// Position 2 passes over two values and returns the third; one past the last value gives none.
std::optional<UserValue> MediaInfoRecord::GetUserField(int position) const {
  for (size_t at = starts_.back(); at < texts_.size(); --position) {
    if (const UserValue value = ReadUserValue(at); position == 0) return value;
  }
  return std::nullopt;
}

void MediaInfoRecord::SetUserField(std::string_view key, std::string_view text, bool flag) {
  key = UpToNul(key);
  // Complete before the block changes, so `key` and `text` may be views into this very record.
  std::string stored(1, flag ? '\1' : '\0');
  stored.append(key).append(1, '\0').append(UpToNul(text)).append(1, '\0');
  BlankLineBreaks(stored.data() + 1 + key.size(), stored.size() - 1 - key.size());

  const auto [begin, end] = FindUserValue(key);
  texts_.replace(begin, end - begin, stored);

  // Counted afresh, as the value just replaced may have been the only flagged one.
  bool anyFlagged = false;
  ForEachUserValue([&](const UserValue& value) { anyFlagged |= value.flag; });
  SetBit(editedMask_, kUserValueFlagged, anyFlagged);
}

bool MediaInfoRecord::HasFlaggedUserValue() const {
  return (editedMask_ & kUserValueFlagged) != 0;
}

void MediaInfoRecord::Clear() {
  fileFlags = 0;
  editedMask_ = 0;
  starts_ = {};
  texts_.clear();
}

RefPtr<MediaInfoRecord> MediaInfoRecord::Clone() const {
  return MakeRef<MediaInfoRecord>(*this);
}

bool MediaInfoRecord::HasMeasurements() const {
  return std::ranges::any_of(kMeasuredFields,
                             [this](MetadataField field) { return !FieldText(field).empty(); });
}

// The offsets matter too: "a" set in field 0 alone or in field 1 alone gives the same block of
// texts.
bool MediaInfoRecord::HasSameContent(const MediaInfoRecord& other) const {
  return fileFlags == other.fileFlags && editedMask_ == other.editedMask_ &&
         starts_ == other.starts_ && texts_ == other.texts_;
}

// `at` must stand on a flag byte. With key "key" and text "ab" at 10, the key starts at 11, the
// text at 15, and `at` ends at 18.
UserValue MediaInfoRecord::ReadUserValue(size_t& at) const {
  const bool flag = texts_[at++] != '\0';
  const std::string_view key = &texts_[at];
  at += key.size() + 1;
  const std::string_view text = &texts_[at];
  at += text.size() + 1;
  return {key, text, flag};
}

std::pair<size_t, size_t> MediaInfoRecord::FindUserValue(std::string_view key) const {
  for (size_t at = starts_.back(); at < texts_.size();) {
    const size_t begin = at;
    const UserValue value = ReadUserValue(at);
    // Key order lets the walk stop here. Looking for "b" among "a" and "c" gives the empty range
    // before "c", where a replace inserts.
    if (value.key >= key) return {begin, value.key == key ? at : begin};
  }
  return {texts_.size(), texts_.size()};
}

MediaInfoRecord& MediaInfo_EnsureRecord(RefPtr<MediaInfoRecord>& record) {
  if (!record) record = MakeRef<MediaInfoRecord>();
  return *record;
}

MediaInfoRecord& MediaInfo_OwnRecord(RefPtr<MediaInfoRecord>& record) {
  if (record && record->RefCount() > 1) record = record->Clone();
  return MediaInfo_EnsureRecord(record);
}

// An old word of 0 leaves the fresh one alone; any other replaces it whole.
void MediaInfo_CarryFlags(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh) {
  if (old && old->fileFlags != 0) MediaInfo_EnsureRecord(fresh).fileFlags = old->fileFlags;
}

void MediaInfo_CarryEdits(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh) {
  // With one record on both sides, SetUserField would change the texts that ForEachUserValue is
  // walking.
  if (!old || !old->HasEdits() || old == fresh.get()) return;
  MediaInfoRecord& record = MediaInfo_EnsureRecord(fresh);
  for (const MetadataField field : kMetadataFields) {
    if (old->IsFieldEdited(field)) record.SetField(field, old->FieldText(field), true);
  }
  old->ForEachUserValue([&](const UserValue& value) {
    if (value.flag) record.SetUserField(value.key, value.text, true);
  });
}

void MediaInfo_CarryMeasurements(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh) {
  if (!old) return;
  for (const MetadataField field : kMeasuredFields) {
    if (const char* text = old->GetField(field)) {
      // This clears the field's edited mark, so CarryEdits has to come afterwards, as in
      // MediaInfo_RereadEntry, to put back an edited measurement with its mark.
      MediaInfo_EnsureRecord(fresh).SetField(field, text, false);
    }
  }
}

void MediaInfo_CarryUserData(const MediaInfoRecord* old, RefPtr<MediaInfoRecord>& fresh) {
  MediaInfo_CarryFlags(old, fresh);
  MediaInfo_CarryEdits(old, fresh);
}

void MediaInfo_AddUserDataOf(const MediaInfoRecord& other, RefPtr<MediaInfoRecord>& kept) {
  if (&other == kept.get()) return;
  MediaInfoRecord& record = MediaInfo_EnsureRecord(kept);
  record.fileFlags |= other.fileFlags;
  for (const MetadataField field : kMetadataFields) {
    if (other.IsFieldEdited(field) && !record.IsFieldEdited(field))
      record.SetField(field, other.FieldText(field), true);
  }
  // After the edits, so that only measurements still empty are filled; the field's mark is passed
  // back in to stay as it is.
  for (const MetadataField field : kMeasuredFields) {
    if (!other.FieldText(field).empty() && record.FieldText(field).empty())
      record.SetField(field, other.FieldText(field), record.IsFieldEdited(field));
  }
  other.ForEachUserValue([&](const UserValue& value) {
    const std::optional<UserValue> own = record.GetUserField(value.key);
    // A flagged value of `kept` wins, but an unflagged one gives way to the other's flagged value.
    if (value.flag && !(own && own->flag)) record.SetUserField(value.key, value.text, true);
  });
}
