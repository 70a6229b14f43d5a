/*
 * Reads and edits the metadata value behind a cell. A column stands for a user's key if it has
 * one, otherwise for a fixed field, and reading, editing and the metadata test follow that same
 * rule.
 */
#include "explorer/list/cell_value.h"

#include "explorer/list/columns.h"

std::optional<CellValue> FileList_GetCellValue(const MediaListEntry& entry, int column) {
  if (!entry.info) return std::nullopt;
  const MediaInfoRecord& record = *entry.info;
  if (const UserColumn* userColumn = FileList_UserColumn(column)) {
    const std::optional<UserValue> value = record.GetUserField(userColumn->key);
    if (!value) return std::nullopt;
    return CellValue{value->text, value->flag};
  }
  const std::optional<MetadataField> field = FileList_ColumnToField(column);
  if (!field || !record.GetField(*field)) return std::nullopt;
  return CellValue{record.FieldText(*field), record.IsFieldEdited(*field)};
}

bool FileList_EditCellValue(ListedLocation& view, MediaListEntry& entry, int column,
                            std::string_view text) {
  if (!FileList_ShowsMetadata(column)) return false;
  // An absent value counts as empty text, so leaving an empty cell empty is no edit.
  if (text == FileList_GetCellValue(entry, column).value_or(CellValue{}).text) return false;

  MediaInfoRecord& record = view.RecordToChange(entry);
  if (const UserColumn* userColumn = FileList_UserColumn(column)) {
    record.SetUserField(userColumn->key, text, true);
  } else {
    // The field needs no check here, since the first test let through only columns with a key or a
    // field.
    record.SetField(*FileList_ColumnToField(column), text, true);
  }
  return true;
}

bool FileList_ShowsMetadata(int column) {
  return FileList_UserColumn(column) || FileList_ColumnToField(column);
}
