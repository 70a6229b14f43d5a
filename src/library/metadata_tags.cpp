// The part of the write-back that decides what is written.
#include <chrono>
#include <cmath>

#include "foundation/format.h"
#include "library/extension_list.h"
#include "library/metadata_write.h"
#include "library/time_text.h"
#include "library/user_columns.h"

namespace {

constexpr std::string_view kWritableExtensions[] = {".wav", ".bwf", ".mp3",           ".flac",
                                                    ".wv",  ".ogg", kProjectExtension};

// The host takes a start position in whole milliseconds.
std::string PositionTag(std::string_view text) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  // 1.001 s is a hair below 1001 ms.
  constexpr double kRoundingNudge = 1e-6;
  const std::chrono::duration<double> seconds(MediaInfo_ParseTimeText(text, TimeMode::Time));
  // Fractions of a millisecond are cut, not rounded: 1.0016 s gives 1001. Zero or less gives empty
  // text, which MetaWrite_BuildTagList leaves out.
  return seconds.count() > 0
             ? Format("%.0f", std::floor(Milliseconds(seconds).count() + kRoundingNudge))
             : "";
}

bool IsPictureWriteKey(std::string_view key) {
  return key == kPictureFileKey || key == kPictureDescriptionKey || key == kPictureTypeKey;
}

}  // namespace

bool MetaWrite_IsWritableType(std::string_view extension) {
  return IsExtensionAmong(extension, kWritableExtensions);
}

bool MetaWrite_IsMp3File(std::string_view extension) {
  return EqualsNoCase(extension, ".mp3");
}

bool MetaWrite_IsFieldEditable(MetadataField field, MediaFileKind kind) {
  using enum MetadataField;
  // Rests on the enum's order: Title to CustomTags stand in a row, so a field inserted between
  // them becomes editable.
  const bool isText = field >= Title && field <= CustomTags;
  return IsLibraryKind(kind) && (isText || field == PreferredPosition || field == TrackNumber);
}

// Empty text enters the map too. An empty map, as for an entry without a record or edits, makes
// MetaWrite_WriteEntry leave the file alone.
TagMap MetaWrite_CollectTags(const MediaListEntry& entry) {
  TagMap tags;
  if (!entry.info) return tags;

  for (const MetadataField field : kMetadataFields) {
    if (!MetaWrite_IsFieldEditable(field, entry.kind) || !entry.info->IsFieldEdited(field))
      continue;
    const std::string_view text = entry.info->FieldText(field);
    tags[MetadataKey(field)] =
        field == MetadataField::PreferredPosition ? PositionTag(text) : std::string(text);
  }
  // Only media files take user columns; the other library kinds end with the fixed fields.
  if (entry.kind != MediaFileKind::Media) return tags;

  for (const UserColumn& column : gUserColumns) {
    const std::optional<UserValue> value = entry.info->GetUserField(column.key);
    if (column.IsCustom() && value && value->flag) tags[column.key] = value->text;
  }
  return tags;
}

// The list points into the map's strings, so the map must stay alive and unchanged until the host
// has read the list. TITLE "A" with YEAR empty gives "TITLE", "A", null.
std::vector<const char*> MetaWrite_BuildTagList(const TagMap& tags) {
  std::vector<const char*> list;
  for (const auto& [key, text] : tags) {
    // Picture keys pass even with empty text.
    if (!text.empty() || IsPictureWriteKey(key))
      list.insert(list.end(), {key.c_str(), text.c_str()});
  }
  list.push_back(nullptr);
  return list;
}
