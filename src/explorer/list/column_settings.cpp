// The columns' layout on its way between the control and the settings: the current one, and
// presets.
#include <algorithm>

#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "foundation/format.h"
#include "foundation/module_window.h"
#include "foundation/number_text.h"
#include "foundation/setting_stand_in.h"
#include "foundation/settings.h"
#include "foundation/settings_reading.h"

namespace {

constexpr char kPresetCountKey[] = "NbColPresets";
// Keeps a damaged count from costing minutes.
constexpr int kMaxPresets = 10'000;

// The width past the last column, whose key a save deletes.
constexpr int kNoColumn = -1;

// The layout shown in place of a stored one that could not be read, against which the user's
// changes are told: each width is the user's once it changes, the order once any of it does.
struct LayoutStandIn {
  std::vector<SettingStandIn<int>> widths;
  SettingStandIn<std::vector<int>> order;
};
LayoutStandIn gLayoutStandIn;

SettingStandIn<int>& WidthStandIn(int column) {
  if (column >= std::ssize(gLayoutStandIn.widths)) gLayoutStandIn.widths.resize(column + 1);
  return gLayoutStandIn.widths[column];
}

void NoteStandIn(bool read, const ColumnLayout& shown) {
  gLayoutStandIn = {};
  const int count = static_cast<int>(shown.widths.size());
  for (int column = 0; column < count; ++column) {
    WidthStandIn(column).Note(read, shown.widths[column]);
  }
  WidthStandIn(count).Note(read, kNoColumn);
  gLayoutStandIn.order.Note(read, shown.order);
}

std::string WidthKey(int column) {
  return Format("col%d", column);
}
std::string OrderKey(int position) {
  return Format("col%d_order", position);
}
std::string PresetNameKey(int index) {
  return Format("colPreset%d_name", index);
}
std::string PresetLayoutKey(int index) {
  return Format("colPreset%d", index);
}

bool AreColumnsShown(const ExplorerView& view) {
  return gMainWindow && view.HasColumns();
}

bool IsWellFormed(const ColumnPreset& preset) {
  return preset.layout.order.size() == preset.layout.widths.size();
}

ColumnLayout CurrentLayout() {
  ColumnLayout layout{FileList_ColumnOrder(), {}};
  for (int column = 0; column < FileList_ColumnCount(); ++column) {
    layout.widths.push_back(FileList_ColumnWidth(column));
  }
  return layout;
}

void ShowLayout(const ColumnLayout& layout) {
  const ColumnLayout fitted = FileList_FitLayout(layout);
  for (int column = 0; column < FileList_ColumnCount(); ++column) {
    FileList_SetColumnWidth(column, fitted.widths[column]);
  }
  FileList_SetColumnOrder(fitted.order);
}

// A width that is no number counts as absent, so a damaged key does not hide its column.
int StoredWidth(int column) {
  const std::string stored = Settings_ReadText(WidthKey(column));
  std::string_view text = stored;
  return TakeInt(text).value_or(FileList_DefaultColumnWidth(column));
}

void WriteUnlessDefault(const std::string& key, int value, int fallback) {
  if (value == fallback) {
    Settings_Delete(key);
  } else {
    Settings_WriteInt(key, value);
  }
}

int StoredPresetCount() {
  return std::clamp(Settings_ReadInt(kPresetCountKey, 0), 0, kMaxPresets);
}

}  // namespace

void ExplorerView::SetupColumns() {
  if (!AreColumnsShown(*this)) return;
  const SettingsReading reading;
  const int count = FileList_ColumnCount();
  ColumnLayout shown;
  for (int i = 0; i < count; ++i) {
    shown.widths.push_back(StoredWidth(i));
    FileList_InsertColumn(i, shown.widths.back());
    shown.order.push_back(Settings_ReadInt(OrderKey(i), i));
  }
  shown.order = FileList_RepairColumnOrder(shown.order, count);
  FileList_SetColumnOrder(shown.order);
  NoteStandIn(reading.Readable(), shown);
  FileList_ShowSortArrow();
}

void ExplorerView::SaveColumns() {
  if (!AreColumnsShown(*this)) return;
  const int count = FileList_ColumnCount();
  const ColumnLayout layout = CurrentLayout();
  for (int i = 0; i < count; ++i) {
    if (WidthStandIn(i).Allows(layout.widths[i])) {
      WriteUnlessDefault(WidthKey(i), layout.widths[i], FileList_DefaultColumnWidth(i));
    }
  }
  if (gLayoutStandIn.order.Allows(layout.order)) {
    for (int i = 0; i < count; ++i) WriteUnlessDefault(OrderKey(i), layout.order[i], i);
  }
  // A deleted user column must not hand its width to the next one added.
  if (WidthStandIn(count).Allows(kNoColumn)) Settings_Delete(WidthKey(count));
}

// A layout that the user chose whole is the user's, also where it matches the one shown before.
void ExplorerView::ResetColumns() {
  if (!AreColumnsShown(*this)) return;
  gLayoutStandIn = {};
  ShowLayout({.order = {gDefaultColumnOrder.begin(), gDefaultColumnOrder.end()}, .widths = {}});
}

void ExplorerView::MoveColumnToFront(int column) {
  if (!AreColumnsShown(*this)) return;
  if (FileList_ColumnWidth(column) == 0) {
    FileList_SetColumnWidth(column, FileList_NaturalColumnWidth(column));
    SaveColumns();
  }
  std::vector<int> order = FileList_ColumnOrder();
  std::ranges::stable_partition(order, [column](int other) { return other == column; });
  FileList_SetColumnOrder(order);
}

std::vector<ColumnPreset> ExplorerView::LoadColumnPresets() {
  std::vector<ColumnPreset> presets;
  for (int i = 0, count = StoredPresetCount(); i < count; ++i) {
    presets.push_back({Settings_ReadText(PresetNameKey(i)),
                       FileList_ParseLayout(Settings_ReadText(PresetLayoutKey(i)))});
  }
  return presets;
}

void ExplorerView::SaveColumnPresets(const std::vector<ColumnPreset>& presets) {
  const int oldCount = StoredPresetCount();
  int count = 0;
  for (const ColumnPreset& preset : presets) {
    if (!IsWellFormed(preset)) continue;
    Settings_WriteText(PresetNameKey(count), preset.name);
    Settings_WriteText(PresetLayoutKey(count), FileList_FormatLayout(preset.layout));
    ++count;
  }
  Settings_WriteInt(kPresetCountKey, count);
  for (int i = count; i < oldCount; ++i) {
    Settings_Delete(PresetNameKey(i));
    Settings_Delete(PresetLayoutKey(i));
  }
}

std::optional<ColumnPreset> ExplorerView::CaptureColumnPreset(std::string_view name) const {
  if (!AreColumnsShown(*this)) return std::nullopt;
  return ColumnPreset{std::string(name), CurrentLayout()};
}

void ExplorerView::ApplyColumnPreset(const ColumnPreset& preset) {
  if (!AreColumnsShown(*this) || !IsWellFormed(preset)) return;
  gLayoutStandIn = {};
  ShowLayout(preset.layout);
  FileList_ShowSortArrow();
  FileList_RedrawAll();
}
