// The fixed metadata fields. A field's position selects its key for the host and its letter in
// the list and cache files, so the order never changes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

enum class MetadataField {
  Title,
  Artist,
  Album,
  Year,
  Genre,
  Comment,
  Description,
  Bpm,
  Key,
  CustomTags,
  SampleRate,
  Channels,
  PreferredPosition,
  Length,
  Bits,
  PeakVolume,
  TrackNumber,
  Loudness,
  Image,
};

inline constexpr int kMetadataFieldCount = 19;

inline constexpr std::array<const char*, kMetadataFieldCount> gMetadataKeys = {
    "TITLE", "ARTIST",  "ALBUM",       "YEAR",     "GENRE", "COMMENT", "DESC",
    "BPM",   "KEY",     "DB_CUSTOM",   "SRATE",    "NCHAN", "PREFPOS", "LENGTH",
    "BITS",  "PEAKVOL", "TRACKNUMBER", "LOUDNESS", "IMAGE",
};

// Every field in order, for range-for.
inline constexpr auto kMetadataFields = [] {
  std::array<MetadataField, kMetadataFieldCount> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<MetadataField>(i);
  return fields;
}();

// Measured by the analysis; reading the file never brings them.
inline constexpr MetadataField kMeasuredFields[] = {MetadataField::PeakVolume,
                                                    MetadataField::Loudness};

constexpr int FieldIndex(MetadataField field) {
  return static_cast<int>(field);
}

constexpr bool IsValidField(MetadataField field) {
  return FieldIndex(field) >= 0 && FieldIndex(field) < kMetadataFieldCount;
}

constexpr const char* MetadataKey(MetadataField field) {
  return gMetadataKeys[FieldIndex(field)];
}

// In the files an upper-case letter marks a field that the user edited.
char MediaInfo_FieldLetter(MetadataField field, bool edited);
std::optional<MetadataField> MediaInfo_FieldFromLetter(char letter);
constexpr bool MediaInfo_IsEditedLetter(char letter) {
  return letter >= 'A' && letter <= 'Z';
}
