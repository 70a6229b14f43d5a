// The columns of the file list: the built-in ones, followed by one for each of `gUserColumns`.
// A column is known by its index, which stored layouts and the sort commands rely on.
#pragma once

#include <array>
#include <optional>

#include "library/file_kind.h"
#include "library/metadata_field.h"
#include "library/user_columns.h"

// The built-in columns that show something other than a metadata field.
inline constexpr int kNameColumn = 0;
inline constexpr int kSizeColumn = 1;
inline constexpr int kModifiedColumn = 2;
inline constexpr int kTypeColumn = 3;
inline constexpr int kFavoriteColumn = 14;
inline constexpr int kMarkColumn = 15;

inline constexpr int kBuiltinColumnCount = 25;
inline constexpr int kUserColumnWidth = 50;

enum class ColumnAlignment { Left, Right, Center };

struct BuiltinColumnInfo {
  const char* title;  // For the header. Both texts are column texts to localise.
  const char* longName;
  int width;
  ColumnAlignment alignment;
  std::optional<MetadataField> field;
};

extern const std::array<BuiltinColumnInfo, kBuiltinColumnCount> gBuiltinColumns;
// From left to right after a reset.
extern const std::array<int, kBuiltinColumnCount> gDefaultColumnOrder;

int FileList_ColumnCount();
// Each is null when the column is not of that sort.
const BuiltinColumnInfo* FileList_BuiltinColumn(int column);
const UserColumn* FileList_UserColumn(int column);

std::optional<MetadataField> FileList_ColumnToField(int column);
std::optional<int> FileList_FieldToColumn(MetadataField field);
// Not localised; null for a field that has no column.
const char* FileList_FieldColumnTitle(MetadataField field, bool shortTitle);

// False for the one column that starts hidden.
bool FileList_ColumnHasDefaultWidth(int column);
// What the column has at first; 0 is hidden.
int FileList_DefaultColumnWidth(int column);
// The same, except that it is never 0.
int FileList_NaturalColumnWidth(int column);

bool FileList_IsColumnEditable(int column, MediaFileKind kind);
// `index` counts in `gUserColumns`.
bool UserColumn_IsEditable(int index, MediaFileKind kind);
