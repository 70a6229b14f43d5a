/*
 * Builds the column header's context menu, shows it and carries out the pick. An item's id says
 * both what to do and to which column or preset, so the building code and `CarryOut` must use the
 * same id runs and the same preset list. `FileList_ShowHeaderMenu` loads the presets once and
 * passes that list to both. Ids that are not the menu's own go to the general command dispatcher.
 */
#include "explorer/list/header_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <optional>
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

// The menu's own ids come in runs, one for each kind of item: an item's id is the first of its run
// plus a number. Any other id is a Command, and none lies among them.
struct IdRun {
  static constexpr int kLength = 100;

  int first;

  constexpr int At(int number) const { return first + number; }
  // For the run at 600, id 612 gives 12, while 700 gives nothing because 700 - 600 is not below
  // 100.
  constexpr std::optional<int> NumberOf(int id) const {
    return id >= first && id - first < kLength ? std::optional(id - first) : std::nullopt;
  }
};

// Takes user columns too: with 25 built-in ones, the user column at index 2 is toggled by 127 but
// edited by 202.
constexpr IdRun kToggleColumnIds{100};      // Plus the column.
constexpr IdRun kEditUserColumnIds{200};    // Plus the index in gUserColumns.
constexpr IdRun kDeleteUserColumnIds{300};  // The same.
constexpr int kSavePresetId = 500;
constexpr IdRun kLoadPresetIds{600};    // Plus the index among the named presets.
constexpr IdRun kDeletePresetIds{700};  // The same.
constexpr IdRun kMoveToFrontIds{800};   // Plus the column.
// A column number of 100 would spill into the next run, and a toggle would be taken for an edit.
static_assert(kBuiltinColumnCount + kMaxUserColumns <= IdRun::kLength);

using Presets = std::vector<ColumnPreset>;

const char* ColumnName(int column) {
  // The column must exist: whatever is not a user column is looked up in the built-in table
  // unchecked. User descriptions are shown without translation.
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

void AddColumnItems(const MenuWriter& submenu, std::span<const int> columns, IdRun ids,
                    bool (*isTicked)(int column)) {
  for (const int column : columns) {
    // The id comes from the column and not from its place in the list, so `columns` may be in any
    // order: Favorite comes first by default and gets 114 for toggling.
    submenu.ItemAsIs(ColumnName(column), ids.At(column), TickedIf(isTicked(column)));
  }
}

void AddUserColumnItems(const MenuWriter& submenu, IdRun ids) {
  for (int index = 0; index < std::ssize(gUserColumns); ++index) {
    // These ids count from 0 in `gUserColumns`, unlike the column numbers used by
    // `AddColumnItems`.
    submenu.ItemAsIs(gUserColumns[index].description.c_str(), ids.At(index));
  }
}

void AddOptionItems(const MenuWriter& menu) {
  menu.Item("Group favorites at top", Command::GroupFavorites,
            TickedIf(gDisplayFlags.Has(Display::FavoritesFirst)));
  // The flag means the opposite of the text, hence the negation.
  menu.Item("Group folders at top", Command::GroupFolders,
            TickedIf(!gDisplayFlags.Has(Display::FoldersAmongFiles)));
  menu.Item("Set date/time format...", Command::SetDateFormat);
}

void AddBuiltinColumnItems(const MenuWriter& menu, int clicked) {
  AddColumnItems(menu.SubmenuAsIs(YVK_LocalizeText("Show/hide column")), gDefaultColumnOrder,
                 kToggleColumnIds, IsShown);
  // A click beside the columns gives -1, and then a submenu offers the built-in columns instead of
  // one item for the clicked one.
  if (clicked >= 0 && clicked < FileList_ColumnCount()) {
    const std::string text =
        Format(YVK_LocalizeText("Move column to far left: %s", kTextContext, TextKind::Format),
               ColumnName(clicked));
    menu.ItemAsIs(text.c_str(), kMoveToFrontIds.At(clicked), TickedIf(IsLeftmost(clicked)));
  } else {
    AddColumnItems(menu.SubmenuAsIs(YVK_LocalizeText("Move column to far left")),
                   gDefaultColumnOrder, kMoveToFrontIds, IsLeftmost);
  }
  menu.Item("Reset columns to default order/width", Command::ResetColumns);
}

void AddUserColumnSubmenus(const MenuWriter& menu) {
  std::vector<int> columns(gUserColumns.size());
  // Three user columns give 25, 26 and 27.
  std::iota(columns.begin(), columns.end(), kBuiltinColumnCount);
  if (!columns.empty()) {
    AddColumnItems(menu.Submenu("Show/hide user column"), columns, kToggleColumnIds, IsShown);
    AddColumnItems(menu.Submenu("Move user column to far left"), columns, kMoveToFrontIds,
                   IsLeftmost);
    AddUserColumnItems(menu.Submenu("Edit user column"), kEditUserColumnIds);
    AddUserColumnItems(menu.Submenu("Delete user column"), kDeleteUserColumnIds);
  }
  menu.Item("Add user column", Command::AddUserColumn);
}

void AddPresetItems(const MenuWriter& menu, const char* text, const Presets& presets, IdRun ids) {
  if (presets.empty()) return;
  const MenuWriter submenu = menu.Submenu(text);
  // Those beyond a run's length have no ids and stay out of the menu.
  for (int i = 0; i < std::ssize(presets) && i < IdRun::kLength; ++i) {
    submenu.ItemAsIs(presets[i].name.c_str(), ids.At(i));
  }
}

UniqueMenu BuildMenu(int clickedColumn, const Presets& presets) {
  UniqueMenu owner(CreatePopupMenu());
  const MenuWriter menu(owner.get(), kColumnTextContext);
  AddOptionItems(menu);
  menu.Separator();
  AddBuiltinColumnItems(menu, clickedColumn);
  menu.Separator();
  AddUserColumnSubmenus(menu);
  menu.Separator();
  menu.Item("Save column order preset...", kSavePresetId);
  AddPresetItems(menu, "Load column order preset", presets, kLoadPresetIds);
  AddPresetItems(menu, "Delete column order preset", presets, kDeletePresetIds);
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
  // The old width is not remembered: File Name hidden at 300 comes back at 50.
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
  // An empty name could not be offered later, as nameless presets are left out of the menu.
  if (!name || name->empty()) return;
  const std::optional<ColumnPreset> preset = view.CaptureColumnPreset(*name);
  if (!preset) return;

  // A preset of exactly this name is overwritten in its place; otherwise one is added at the end.
  const auto namesake = std::ranges::find(presets, *name, &ColumnPreset::name);
  (namesake == presets.end() ? presets.emplace_back() : *namesake) = *preset;
  view.SaveColumnPresets(presets);
}

void DeletePreset(Presets& presets, int preset) {
  presets.erase(presets.begin() + preset);
  ExplorerView::SaveColumnPresets(presets);
}

void CarryOut(ExplorerView& view, int id, Presets& presets) {
  // The runs don't overlap, so the order of these tests doesn't matter; only the cast to Command
  // has to come last.
  if (const auto column = kToggleColumnIds.NumberOf(id)) return ToggleColumn(view, *column);
  if (const auto column = kMoveToFrontIds.NumberOf(id)) return view.MoveColumnToFront(*column);
  if (const auto index = kEditUserColumnIds.NumberOf(id)) return UserColumns_Edit(*index);
  if (const auto index = kDeleteUserColumnIds.NumberOf(id)) return UserColumns_Delete(*index);
  if (id == kSavePresetId) return SavePreset(view, presets);
  if (const auto preset = kLoadPresetIds.NumberOf(id)) {
    return view.ApplyColumnPreset(presets[*preset]);
  }
  if (const auto preset = kDeletePresetIds.NumberOf(id)) return DeletePreset(presets, *preset);
  Explorer_OnCommand(static_cast<Command>(id));
}

}  // namespace

void FileList_ShowHeaderMenu(ExplorerView& view, POINT screenPoint) {
  Presets presets = view.LoadColumnPresets();
  // Must happen before the menu is built, since preset ids are positions in the filtered list. Of
  // `A`, an empty name and `B`, `B` gets 601 for loading and is `presets[1]`.
  std::erase_if(presets, [](const ColumnPreset& preset) { return preset.name.empty(); });
  // The temporary menu lives until TrackPopupMenu has returned. TPM_RETURNCMD makes the call
  // return the picked id, or 0 when the menu is dismissed.
  const int id = TrackPopupMenu(BuildMenu(ColumnAt(screenPoint), presets).get(),
                                TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screenPoint.x,
                                screenPoint.y, 0, gMainWindow, nullptr);
  if (id > 0) CarryOut(view, id, presets);
}
