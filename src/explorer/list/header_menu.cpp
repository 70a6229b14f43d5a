#include "explorer/list/header_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "explorer/commands/dispatch.h"
#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/list/user_column_editing.h"
#include "explorer/view/explorer_view.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/prompt.h"
#include "foundation/utf8_windows.h"
#include "foundation/windows_handle.h"

namespace {

// An item's id is one of these plus the number of its column, user column or preset. Any other id
// is a Command.
enum Pick {
  kToggleColumn = 100,
  kEditUserColumn = 200,
  kDeleteUserColumn = 300,
  kSavePreset = 500,
  kLoadPreset = 600,
  kDeletePreset = 700,
  kMoveToFront = 800,
};
constexpr int kIdsPerPick = 100;

using Presets = std::vector<ColumnPreset>;

const char* Label(const char* text) {
  return YVK_LocalizeText(text, kColumnTextContext);
}

const char* ColumnName(int column) {
  const UserColumn* userColumn = FileList_UserColumn(column);
  return userColumn ? userColumn->description.c_str() : Label(gBuiltinColumns[column].longName);
}

void AddItem(HMENU menu, int id, const char* text, bool checked = false) {
  YVK_InsertMenuUTF8(menu, -1, MF_BYPOSITION | (checked ? MF_CHECKED : 0), id, text);
}

void AddSeparator(HMENU menu) {
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
}

HMENU AddSubmenu(HMENU menu, const char* text) {
  const HMENU submenu = CreatePopupMenu();
  YVK_InsertMenuUTF8(menu, -1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text);
  return submenu;
}

bool IsShown(int column) {
  return FileList_ColumnWidth(column) != 0;
}

bool IsLeftmost(int column) {
  return FileList_ColumnOrder().front() == column;
}

void AddColumnSubmenu(HMENU menu, const char* text, std::span<const int> columns,
                      int idOfColumnZero, bool (*isChecked)(int column) = nullptr) {
  const HMENU submenu = AddSubmenu(menu, text);
  for (const int column : columns) {
    AddItem(submenu, idOfColumnZero + column, ColumnName(column), isChecked && isChecked(column));
  }
}

void AddOptionItems(HMENU menu) {
  AddItem(menu, Id(Command::GroupFavorites), Label("Group favorites at top"),
          gDisplayFlags.Has(Display::FavoritesFirst));
  AddItem(menu, Id(Command::GroupFolders), Label("Group folders at top"),
          !gDisplayFlags.Has(Display::FoldersAmongFiles));
  AddItem(menu, Id(Command::SetDateFormat), Label("Set date/time format..."));
}

void AddColumnItems(HMENU menu, int clicked) {
  AddColumnSubmenu(menu, YVK_LocalizeText("Show/hide column"), gDefaultColumnOrder, kToggleColumn,
                   IsShown);
  if (clicked >= 0 && clicked < FileList_ColumnCount()) {
    const std::string text =
        Format(YVK_LocalizeText("Move column to far left: %s", kTextContext, TextKind::Format),
               ColumnName(clicked));
    AddItem(menu, kMoveToFront + clicked, text.c_str(), IsLeftmost(clicked));
  } else {
    AddColumnSubmenu(menu, YVK_LocalizeText("Move column to far left"), gDefaultColumnOrder,
                     kMoveToFront, IsLeftmost);
  }
  AddItem(menu, Id(Command::ResetColumns), Label("Reset columns to default order/width"));
}

void AddUserColumnItems(HMENU menu) {
  std::vector<int> columns(gUserColumns.size());
  std::iota(columns.begin(), columns.end(), kBuiltinColumnCount);
  if (!columns.empty()) {
    AddColumnSubmenu(menu, Label("Show/hide user column"), columns, kToggleColumn, IsShown);
    AddColumnSubmenu(menu, Label("Move user column to far left"), columns, kMoveToFront,
                     IsLeftmost);
    AddColumnSubmenu(menu, Label("Edit user column"), columns, kEditUserColumn - columns.front());
    AddColumnSubmenu(menu, Label("Delete user column"), columns,
                     kDeleteUserColumn - columns.front());
  }
  AddItem(menu, Id(Command::AddUserColumn), Label("Add user column"));
}

void AddPresetSubmenu(HMENU menu, const char* text, const Presets& presets, Pick pick) {
  if (presets.empty()) return;
  const HMENU submenu = AddSubmenu(menu, text);
  for (int i = 0; i < std::ssize(presets) && i < kIdsPerPick; ++i) {
    AddItem(submenu, pick + i, presets[i].name.c_str());
  }
}

UniqueMenu BuildMenu(int clickedColumn, const Presets& presets) {
  UniqueMenu owner(CreatePopupMenu());
  const HMENU menu = owner.get();
  AddOptionItems(menu);
  AddSeparator(menu);
  AddColumnItems(menu, clickedColumn);
  AddSeparator(menu);
  AddUserColumnItems(menu);
  AddSeparator(menu);
  AddItem(menu, kSavePreset, Label("Save column order preset..."));
  AddPresetSubmenu(menu, Label("Load column order preset"), presets, kLoadPreset);
  AddPresetSubmenu(menu, Label("Delete column order preset"), presets, kDeletePreset);
  return owner;
}

// -1 beside the columns.
int ColumnAt(POINT screenPoint) {
  LVHITTESTINFO hit{};
  hit.pt = screenPoint;
  ScreenToClient(FileList_Window(), &hit.pt);
  ListView_SubItemHitTest(FileList_Window(), &hit);
  return hit.iSubItem;
}

void ToggleColumn(ExplorerView& view, int column) {
  constexpr int kWidthWhenShownAgain = 50;
  FileList_SetColumnWidth(column, IsShown(column) ? 0 : kWidthWhenShownAgain);
  view.SaveColumns();
  // Names leave out their extension only while the type is shown.
  if (column == kTypeColumn) FileList_RedrawAll();
}

void SavePreset(const ExplorerView& view, Presets& presets) {
  constexpr size_t kMaxNameBytes = 511;
  const std::optional<std::string> name =
      PromptForText(gMainWindow, YVK_LocalizeText("Save Column Preset"),
                    YVK_LocalizeText("Preset name:"), {}, kMaxNameBytes);
  if (!name || name->empty()) return;
  const std::optional<ColumnPreset> preset = view.CaptureColumnPreset(*name);
  if (!preset) return;

  const auto namesake = std::ranges::find(presets, *name, &ColumnPreset::name);
  (namesake == presets.end() ? presets.emplace_back() : *namesake) = *preset;
  view.SaveColumnPresets(presets);
}

void CarryOut(ExplorerView& view, int id, Presets& presets) {
  const int number = id % kIdsPerPick;
  switch (id - number) {
    case kToggleColumn:
      return ToggleColumn(view, number);
    case kEditUserColumn:
      return UserColumns_Edit(number);
    case kDeleteUserColumn:
      return UserColumns_Delete(number);
    case kSavePreset:
      return SavePreset(view, presets);
    case kLoadPreset:
      return view.ApplyColumnPreset(presets[number]);
    case kDeletePreset:
      presets.erase(presets.begin() + number);
      return view.SaveColumnPresets(presets);
    case kMoveToFront:
      return view.MoveColumnToFront(number);
    default:
      return Explorer_OnCommand(static_cast<Command>(id));
  }
}

}  // namespace

void FileList_ShowHeaderMenu(ExplorerView& view, POINT screenPoint) {
  Presets presets = view.LoadColumnPresets();
  std::erase_if(presets, [](const ColumnPreset& preset) { return preset.name.empty(); });
  const int id = TrackPopupMenu(BuildMenu(ColumnAt(screenPoint), presets).get(),
                                TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screenPoint.x,
                                screenPoint.y, 0, gMainWindow, nullptr);
  if (id > 0) CarryOut(view, id, presets);
}
