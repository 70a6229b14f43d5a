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
#include "explorer/list/menu_writer.h"
#include "explorer/list/user_column_editing.h"
#include "explorer/view/explorer_view.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/prompt.h"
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

const char* ColumnName(int column) {
  const UserColumn* userColumn = FileList_UserColumn(column);
  return userColumn ? userColumn->description.c_str()
                    : YVK_LocalizeText(gBuiltinColumns[column].longName, kColumnTextContext);
}

constexpr UINT TickedIf(bool ticked) {
  return ticked ? MF_CHECKED : MF_UNCHECKED;
}

bool IsShown(int column) {
  return FileList_ColumnWidth(column) != 0;
}

bool IsLeftmost(int column) {
  return FileList_ColumnOrder().front() == column;
}

void AddColumnItems(const MenuWriter& submenu, std::span<const int> columns, int idOfColumnZero,
                    bool (*isTicked)(int column) = nullptr) {
  for (const int column : columns) {
    submenu.ItemAsIs(ColumnName(column), idOfColumnZero + column,
                     TickedIf(isTicked && isTicked(column)));
  }
}

void AddOptionItems(const MenuWriter& menu) {
  menu.Item("Group favorites at top", Command::GroupFavorites,
            TickedIf(gDisplayFlags.Has(Display::FavoritesFirst)));
  menu.Item("Group folders at top", Command::GroupFolders,
            TickedIf(!gDisplayFlags.Has(Display::FoldersAmongFiles)));
  menu.Item("Set date/time format...", Command::SetDateFormat);
}

void AddBuiltinColumnItems(const MenuWriter& menu, int clicked) {
  AddColumnItems(menu.SubmenuAsIs(YVK_LocalizeText("Show/hide column")), gDefaultColumnOrder,
                 kToggleColumn, IsShown);
  if (clicked >= 0 && clicked < FileList_ColumnCount()) {
    const std::string text =
        Format(YVK_LocalizeText("Move column to far left: %s", kTextContext, TextKind::Format),
               ColumnName(clicked));
    menu.ItemAsIs(text.c_str(), kMoveToFront + clicked, TickedIf(IsLeftmost(clicked)));
  } else {
    AddColumnItems(menu.SubmenuAsIs(YVK_LocalizeText("Move column to far left")),
                   gDefaultColumnOrder, kMoveToFront, IsLeftmost);
  }
  menu.Item("Reset columns to default order/width", Command::ResetColumns);
}

void AddUserColumnItems(const MenuWriter& menu) {
  std::vector<int> columns(gUserColumns.size());
  std::iota(columns.begin(), columns.end(), kBuiltinColumnCount);
  if (!columns.empty()) {
    AddColumnItems(menu.Submenu("Show/hide user column"), columns, kToggleColumn, IsShown);
    AddColumnItems(menu.Submenu("Move user column to far left"), columns, kMoveToFront, IsLeftmost);
    AddColumnItems(menu.Submenu("Edit user column"), columns, kEditUserColumn - columns.front());
    AddColumnItems(menu.Submenu("Delete user column"), columns,
                   kDeleteUserColumn - columns.front());
  }
  menu.Item("Add user column", Command::AddUserColumn);
}

void AddPresetItems(const MenuWriter& menu, const char* text, const Presets& presets, Pick pick) {
  if (presets.empty()) return;
  const MenuWriter submenu = menu.Submenu(text);
  for (int i = 0; i < std::ssize(presets) && i < kIdsPerPick; ++i) {
    submenu.ItemAsIs(presets[i].name.c_str(), pick + i);
  }
}

UniqueMenu BuildMenu(int clickedColumn, const Presets& presets) {
  UniqueMenu owner(CreatePopupMenu());
  const MenuWriter menu(owner.get(), kColumnTextContext);
  AddOptionItems(menu);
  menu.Separator();
  AddBuiltinColumnItems(menu, clickedColumn);
  menu.Separator();
  AddUserColumnItems(menu);
  menu.Separator();
  menu.Item("Save column order preset...", kSavePreset);
  AddPresetItems(menu, "Load column order preset", presets, kLoadPreset);
  AddPresetItems(menu, "Delete column order preset", presets, kDeletePreset);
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
  if (column == kTypeColumn && gDisplayFlags.Has(Display::HideExtension)) FileList_RedrawAll();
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
