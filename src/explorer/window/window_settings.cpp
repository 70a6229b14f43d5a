#include "explorer/window/window_settings.h"

#include <optional>

#include "explorer/dialogs/date_format.h"
#include "explorer/list/user_column_editing.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/entry_sort.h"
#include "explorer/window/pane_sizes.h"
#include "explorer/window/volume_values.h"
#include "foundation/localize.h"
#include "foundation/settings.h"
#include "library/database.h"
#include "preview/engine/fade_dialog.h"
#include "preview/engine/preview_output.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/insert/assign_note_dialog.h"

namespace {

constexpr char kVolumeKey[] = "volume";
constexpr char kLastLocationKey[] = "lastdir";

struct PaneSetting {
  const char* key;
  int32_t& size;
  std::optional<int32_t> fallback;  // For a missing key. Without one the size keeps its value.
};

constexpr PaneSetting kPaneSettings[] = {
    {"peak_height", gPeakHeight, std::nullopt},
    {"shortcut_width", gShortcutWidth, kTemplatePaneSize},
    {"shortcut_height", gShortcutHeight, kTemplatePaneSize},
};

void SavePane(const PaneSetting& pane) {
  if (pane.size < 0) {
    Settings_Delete(pane.key);
  } else {
    Settings_WriteInt(pane.key, pane.size);
  }
}

void LoadPreviewSettings() {
  gCurrentPreview->loop = Settings_ReadInt(kRepeatKey, 1) != 0;
  Preview_SyncIdleRecord();
  gPreviewVolume = Explorer_GainOfSetting(Settings_ReadInt(kVolumeKey, kUnityVolumeSetting));
  Preview_LoadOutputSetting();
  Preview_LoadFadeSetting();
  Insert_LoadSamplerSetting();
}

}  // namespace

void Explorer_LoadSettings() {
  for (const OptionWord* word : kOptionWords) {
    word->set(Settings_ReadInt(word->key, word->fallback.value_or(word->get())));
  }
  for (const PaneSetting& pane : kPaneSettings) {
    pane.size = Settings_ReadInt(pane.key, pane.fallback.value_or(pane.size));
  }
  Explorer_ApplySortSetting(Settings_ReadInt(kSortSettingKey, Explorer_SortSetting()));
  Explorer_LoadDateFormat();
  UserColumns_Load();
  LoadPreviewSettings();
}

void Explorer_SaveSettingsAtClose() {
  for (const PaneSetting& pane : kPaneSettings) SavePane(pane);
  Settings_WriteInt(kVolumeKey, Explorer_SettingOfGain(gPreviewVolume));
  const std::string location = MediaDB_PathComboToListFile();
  if (!location.empty()) Settings_WriteEscapedText(kLastLocationKey, location);
}

void Explorer_SaveOption(const OptionWord& word) {
  Settings_WriteInt(word.key, word.get());
}

void Explorer_SaveTreeSize() {
  for (const PaneSetting& pane : kPaneSettings) {
    if (&pane.size == &Explorer_TreeSize()) SavePane(pane);
  }
}

std::string Explorer_LastLocation() {
  const std::string location = Settings_ReadText(kLastLocationKey);
  return location.empty() ? YVK_LocalizeText(kDesktopTarget) : location;
}
