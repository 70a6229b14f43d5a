/*
 * Describes the file list's columns and translates between column indexes, metadata fields,
 * titles, widths and editability. The built-in table holds the facts for indexes 0 to 24, and user
 * columns take the indexes from 25 up. The lookups check the index and give null or empty when
 * nothing fits it, and the width and editing functions are built on them.
 */
#include "explorer/list/columns.h"

#include <algorithm>

#include "library/metadata_write.h"

using enum ColumnAlignment;

// A row's position is its column index, so moving a row changes what stored indexes mean, and
// `kNameColumn` and its fellows must agree with it. Rows with `{}` have no metadata field.
constinit const std::array<BuiltinColumnInfo, kBuiltinColumnCount> gBuiltinColumns = {{
    {"File", "File Name", 300, Left, {}},
    {"Size", "File Size", 80, Right, {}},
    {"Modified", "File Modified Date", 165, Right, {}},
    {"Type", "File Type", 70, Left, {}},
    {"Title", "Title", 100, Left, MetadataField::Title},
    {"Artist", "Artist", 70, Left, MetadataField::Artist},
    {"Album", "Album", 70, Left, MetadataField::Album},
    {"Date", "Date", 50, Right, MetadataField::Year},
    {"Genre", "Genre", 70, Left, MetadataField::Genre},
    {"Comment", "Comment", 100, Left, MetadataField::Comment},
    {"Description", "Description", 100, Left, MetadataField::Description},
    {"BPM", "BPM", 50, Right, MetadataField::Bpm},
    {"Key", "Key", 50, Left, MetadataField::Key},
    {"Custom Tags", "Custom Tags", 100, Left, MetadataField::CustomTags},
    {"Fav", "Favorite", 30, Center, {}},
    {"Mark", "Temporary Mark", 40, Center, {}},
    {"Rate", "Sample Rate", 60, Right, MetadataField::SampleRate},
    {"Chan", "Channels", 50, Right, MetadataField::Channels},
    {"Offset", "Start Offset", 80, Right, MetadataField::PreferredPosition},
    {"Length", "Length", 80, Right, MetadataField::Length},
    {"Bits", "Bits/Bitrate", 50, Right, MetadataField::Bits},
    {"Peak dB", "Peak Volume", 60, Right, MetadataField::PeakVolume},
    {"Track #", "Track Number", 50, Left, MetadataField::TrackNumber},
    {"Loudness", "Loudness", 60, Right, MetadataField::Loudness},
    {"Image", "Image", 50, Left, MetadataField::Image},
}};

// Holds column indexes, each of the 25 exactly once; a new built-in column needs an entry here
// too. Track Number (22) stands right after Album (6).
constinit const std::array<int, kBuiltinColumnCount> gDefaultColumnOrder = {
    14, 15, 0, 1, 2, 3, 4, 5, 6, 22, 7, 8, 9, 10, 11, 12, 24, 13, 19, 17, 16, 20, 18, 21, 23};

int FileList_ColumnCount() {
  return kBuiltinColumnCount + static_cast<int>(gUserColumns.size());
}

const BuiltinColumnInfo* FileList_BuiltinColumn(int column) {
  return column >= 0 && column < kBuiltinColumnCount ? &gBuiltinColumns[column] : nullptr;
}

const UserColumn* FileList_UserColumn(int column) {
  if (column < kBuiltinColumnCount || column >= FileList_ColumnCount()) return nullptr;
  return &gUserColumns[column - kBuiltinColumnCount];
}

std::optional<MetadataField> FileList_ColumnToField(int column) {
  const BuiltinColumnInfo* info = FileList_BuiltinColumn(column);
  return info ? info->field : std::nullopt;
}

std::optional<int> FileList_FieldToColumn(MetadataField field) {
  // An empty `field` never equals a value, so the rows without a field can't match.
  // `MetadataField::Length` is found at 19.
  const auto found = std::ranges::find(gBuiltinColumns, field, &BuiltinColumnInfo::field);
  if (found == gBuiltinColumns.end()) return std::nullopt;
  return static_cast<int>(found - gBuiltinColumns.begin());
}

const char* FileList_FieldColumnTitle(MetadataField field, bool shortTitle) {
  const std::optional<int> column = FileList_FieldToColumn(field);
  if (!column) return nullptr;
  return shortTitle ? gBuiltinColumns[*column].title : gBuiltinColumns[*column].longName;
}

bool FileList_ColumnHasDefaultWidth(int column) {
  // An empty optional also differs from `TrackNumber`, so user columns and those without a field
  // give true.
  return FileList_ColumnToField(column) != MetadataField::TrackNumber;
}

int FileList_DefaultColumnWidth(int column) {
  return FileList_ColumnHasDefaultWidth(column) ? FileList_NaturalColumnWidth(column) : 0;
}

int FileList_NaturalColumnWidth(int column) {
  const BuiltinColumnInfo* info = FileList_BuiltinColumn(column);
  return info ? info->width : kUserColumnWidth;
}

bool FileList_IsColumnEditable(int column, MediaFileKind kind) {
  // User columns go first, as they have no field: column 26 becomes index 1. A negative column
  // falls through and ends as false.
  if (column >= kBuiltinColumnCount)
    return UserColumn_IsEditable(column - kBuiltinColumnCount, kind);
  const std::optional<MetadataField> field = FileList_ColumnToField(column);
  return field && MetaWrite_IsFieldEditable(*field, kind);
}

bool UserColumn_IsEditable(int index, MediaFileKind kind) {
  // Adding the base back lets `FileList_UserColumn` do the range check, so an index past the end
  // gives false.
  const UserColumn* column = FileList_UserColumn(kBuiltinColumnCount + index);
  return column && column->IsCustom() && IsLibraryKind(kind);
}
