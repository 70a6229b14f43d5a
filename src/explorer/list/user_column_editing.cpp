/*
 * Keeps three things in step: the user columns in memory, their settings and the columns of the
 * list control. The user column at index i is list column kBuiltinColumnCount + i. Adding, editing
 * and deleting change the vector first, then save from it, and update the control last.
 */
#include "explorer/list/user_column_editing.h"

#include <windows.h>

#include <commctrl.h>

#include "explorer/dialogs/add_column_dialog.h"
#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/view/entry_sort.h"
#include "explorer/view/explorer_view.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "foundation/utf8_windows.h"

namespace {

// The names under which one column is stored: index 0 has user0_key, user0_desc and user0_flags.
struct SettingKeys {
  explicit SettingKeys(int index)
      : key(Format("user%d_key", index)),
        description(Format("user%d_desc", index)),
        flags(Format("user%d_flags", index)) {}

  std::string key;
  std::string description;
  std::string flags;
};

int UserColumnCount() {
  return static_cast<int>(gUserColumns.size());
}

// The keys of an index without a column are deleted.
void Save(int index) {
  const SettingKeys keys(index);
  if (const UserColumn* column = FileList_UserColumn(kBuiltinColumnCount + index)) {
    Settings_WriteEscapedText(keys.key, column->key);
    Settings_WriteEscapedText(keys.description, column->description);
    Settings_WriteInt(keys.flags, column->flags);
  } else {
    for (const std::string& key : {keys.key, keys.description, keys.flags}) Settings_Delete(key);
  }
}

void ShowLimitMessage() {
  const std::string text = Format(YVK_LocalizeText("A maximum of %d user columns is supported.",
                                                   kTextContext, TextKind::Format),
                                  kMaxUserColumns);
  YVK_MessageBoxUTF8(gMainWindow, text.c_str(), YVK_LocalizeText("Add Metadata Column"), MB_OK);
}

// The columns behind a deleted one move up, and so must the sort column, in use and as stored.
void KeepSortColumn(int deletedColumn) {
  // The stored setting and the one in use may differ, so each is shifted by itself.
  const int stored = Settings_ReadInt(kSortSettingKey, 0);
  const int shifted = Explorer_SortSettingWithout(stored, deletedColumn);
  if (shifted != stored) Settings_WriteInt(kSortSettingKey, shifted);

  // Read before the new setting is applied, which may change gSortColumn. Only when the deleted
  // column was the sort column does the view need refreshing; otherwise the rows keep their order.
  const bool wasSortedByIt = gSortColumn == deletedColumn;
  Explorer_ApplySortSetting(Explorer_SortSettingWithout(Explorer_SortSetting(), deletedColumn));
  FileList_ShowSortArrow();
  if (wasSortedByIt) Explorer_RefreshView(LocationRead::NotAgain);
}

}  // namespace

void UserColumns_Load() {
  gUserColumns.clear();
  for (int index = 0; index < kMaxUserColumns; ++index) {
    const SettingKeys keys(index);
    UserColumn column{Settings_ReadText(keys.key, {}, kMaxUserColumnTextBytes),
                      Settings_ReadText(keys.description, {}, kMaxUserColumnTextBytes),
                      Settings_ReadInt(keys.flags, 0)};
    // The first index without a key or description ends the list, so stored columns must be
    // numbered without gaps. UserColumns_Delete renumbers them for this reason.
    if (column.key.empty() || column.description.empty()) return;
    gUserColumns.push_back(std::move(column));
  }
}

void UserColumns_Add() {
  if (UserColumnCount() >= kMaxUserColumns) return ShowLimitMessage();
  std::optional<UserColumn> column = Explorer_AskForUserColumn(nullptr);
  // A window that closed meanwhile has dropped the list, whose first column this would overwrite.
  if (!column || !gMainWindow) return;

  gUserColumns.push_back(std::move(*column));
  Save(UserColumnCount() - 1);
  // Without columns in the view, the new one is only stored. Otherwise it goes last, and the count
  // already includes it.
  if (gExplorerView.HasColumns())
    FileList_InsertColumn(FileList_ColumnCount() - 1, kUserColumnWidth);
  gExplorerView.SaveColumns();
  Explorer_RefreshView(LocationRead::NotAgain);
}

void UserColumns_Edit(int index) {
  const int column = kBuiltinColumnCount + index;
  if (!FileList_UserColumn(column)) return;
  std::optional<UserColumn> edited = Explorer_AskForUserColumn(FileList_UserColumn(column));
  // Checked again because the column may have gone while the dialog was open.
  if (!edited || !FileList_UserColumn(column)) return;

  gUserColumns[index] = std::move(*edited);
  Save(index);
  FileList_UpdateColumnTitle(column);
  Explorer_RefreshView(LocationRead::NotAgain);
}

void UserColumns_Delete(int index) {
  const int column = kBuiltinColumnCount + index;
  if (!FileList_UserColumn(column)) return;
  // Ends an open edit without keeping it, before the column numbers change beneath it.
  gExplorerView.EndCellEdit(false);

  gUserColumns.erase(gUserColumns.begin() + index);
  // Runs one past the new end on purpose. Deleting index 0 of 3 columns leaves 2: indexes 0 and 1
  // are rewritten with the columns that moved up, and index 2, now without a column, has its keys
  // deleted.
  for (int moved = index; moved <= UserColumnCount(); ++moved) Save(moved);
  ListView_DeleteColumn(FileList_Window(), column);
  gExplorerView.SaveColumns();
  KeepSortColumn(column);
  FileList_RedrawAll();
}
