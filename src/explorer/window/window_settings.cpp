/*
 * Moves options, pane sizes, the volume and the last location between the stored settings and the
 * globals that the window works with. Loading notes, for each value that is written back at close,
 * whether the settings could be read and what the window shows; saving then asks that note whether
 * the value may be written. The location takes two calls in order: Explorer_LastLocation reads it,
 * and Explorer_NoteFirstLocation notes it once it is shown. Single options are written on request
 * by Explorer_SaveOption, without such a check.
 */
#include "explorer/window/window_settings.h"

#include <optional>

#include "explorer/dialogs/date_format.h"
#include "explorer/list/user_column_editing.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/entry_sort.h"
#include "explorer/window/pane_sizes.h"
#include "explorer/window/volume_values.h"
#include "foundation/localize.h"
#include "foundation/setting_stand_in.h"
#include "foundation/settings.h"
#include "foundation/settings_reading.h"
#include "library/database.h"
#include "preview/engine/fade_dialog.h"
#include "preview/engine/preview_output.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/insert/assign_note_dialog.h"

namespace {

constexpr char kVolumeKey[] = "volume";
constexpr char kLastLocationKey[] = "lastdir";

// For the settings that the window writes back at close: what it showed in their place when it
// could not read them as it opened.
SettingStandIn<int32_t> gPeakHeightStandIn;
SettingStandIn<int32_t> gShortcutWidthStandIn;
SettingStandIn<int32_t> gShortcutHeightStandIn;
SettingStandIn<int32_t> gVolumeStandIn;
SettingStandIn<std::string> gLocationStandIn;
// Whether the first navigation read the last location; its stand-in is known only once it is shown.
bool gLastLocationRead = true;

struct PaneSetting {
  const char* key;
  // Refers to the global itself, so loading and saving work straight on it, and a row can be found
  // by its address.
  int32_t& size;
  std::optional<int32_t> fallback;  // For a missing key. Without one the size keeps its value.
  SettingStandIn<int32_t>& standIn;
};

constexpr PaneSetting kPaneSettings[] = {
    {"peak_height", gPeakHeight, std::nullopt, gPeakHeightStandIn},
    {"shortcut_width", gShortcutWidth, kTemplatePaneSize, gShortcutWidthStandIn},
    {"shortcut_height", gShortcutHeight, kTemplatePaneSize, gShortcutHeightStandIn},
};

void SavePane(const PaneSetting& pane) {
  if (!pane.standIn.Allows(pane.size)) return;
  // A negative size is not stored. With its key deleted, the next load takes the row's fallback
  // or, for the peaks, keeps the size it finds.
  if (pane.size < 0) {
    Settings_Delete(pane.key);
  } else {
    Settings_WriteInt(pane.key, pane.size);
  }
}

void LoadPreviewSettings() {
  // A missing key turns looping on. The idle record is synchronised only after the flag is set.
  gCurrentPreview->loop = Settings_ReadInt(kRepeatKey, 1) != 0;
  Preview_SyncIdleRecord();
  // A missing key reads as 4096, a gain of 1.
  gPreviewVolume = Explorer_GainOfSetting(Settings_ReadInt(kVolumeKey, kUnityVolumeSetting));
  Preview_LoadOutputSetting();
  Preview_LoadFadeSetting();
  Insert_LoadSamplerSetting();
}

}  // namespace

void Explorer_LoadSettings() {
  const SettingsReading reading;
  for (const OptionWord* word : kOptionWords) {
    // An option without a fallback keeps its present value when its key is missing.
    word->set(Settings_ReadInt(word->key, word->fallback.value_or(word->get())));
  }
  for (const PaneSetting& pane : kPaneSettings) {
    pane.size = Settings_ReadInt(pane.key, pane.fallback.value_or(pane.size));
    pane.standIn.Note(reading.Readable(), pane.size);
  }
  Explorer_ApplySortSetting(Settings_ReadInt(kSortSettingKey, Explorer_SortSetting()));
  Explorer_LoadDateFormat();
  UserColumns_Load();
  LoadPreviewSettings();
  // Noted in the setting's units, through the same conversion as at close, so an untouched volume
  // compares equal: a gain of 0.5 is 2048 both times.
  gVolumeStandIn.Note(reading.Readable(), Explorer_SettingOfGain(gPreviewVolume));
}

void Explorer_SaveSettingsAtClose() {
  for (const PaneSetting& pane : kPaneSettings) SavePane(pane);
  const int32_t volume = Explorer_SettingOfGain(gPreviewVolume);
  if (gVolumeStandIn.Allows(volume)) Settings_WriteInt(kVolumeKey, volume);
  const std::string location = MediaDB_PathComboToListFile();
  // An empty location is not written, so the stored one stays.
  if (!location.empty() && gLocationStandIn.Allows(location)) {
    Settings_WriteEscapedText(kLastLocationKey, location);
  }
}

void Explorer_SaveOption(const OptionWord& word) {
  Settings_WriteInt(word.key, word.get());
}

void Explorer_SaveTreeSize() {
  for (const PaneSetting& pane : kPaneSettings) {
    // Compares addresses, not values: width and height may be equal, yet only the row whose global
    // Explorer_TreeSize returns is saved.
    if (&pane.size == &Explorer_TreeSize()) SavePane(pane);
  }
}

std::string Explorer_LastLocation() {
  const SettingsReading reading;
  const std::string location = Settings_ReadText(kLastLocationKey);
  // Kept for Explorer_NoteFirstLocation, because an empty text alone does not tell a failed read
  // from a location that was never stored.
  gLastLocationRead = reading.Readable();
  return location.empty() ? YVK_LocalizeText(kDesktopTarget) : location;
}

void Explorer_NoteFirstLocation() {
  // Takes the location as the window now shows it, in the form that the close compares, and not
  // the text that was read.
  gLocationStandIn.Note(gLastLocationRead, MediaDB_PathComboToListFile());
}
