#include "shell/hooks.h"

#include <algorithm>
#include <string_view>

#include "explorer/window/custom_menus.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "shell/window_hosting.h"

namespace {

struct ToolbarIcon {
  Command command;
  const char* on;
  const char* off;
};

constexpr ToolbarIcon kToolbarIcons[] = {
    {Command::Insert, "toolbar_ex_insert_open", "toolbar_ex_insert_open"},
    {Command::ShowInfoBox, "toolbar_ex_properties_for_current_media_on",
     "toolbar_ex_properties_for_current_media_off"},
    {Command::AutoplayToggle, "toolbar_ex_autoplay_on", "toolbar_ex_autoplay_off"},
    {Command::StartOnBarToggle, "toolbar_ex_start_on_bar_on", "toolbar_ex_start_on_bar_off"},
    {Command::TempoMatchToggle, "toolbar_ex_tempo_match_on", "toolbar_ex_tempo_match_off"},
    {Command::TempoMatchDouble, "toolbar_ex_tempo_match_double_on",
     "toolbar_ex_tempo_match_double_off"},
    {Command::TempoMatchHalf, "toolbar_ex_tempo_match_half_on", "toolbar_ex_tempo_match_half_off"},
    {Command::PreservePitch, "toolbar_ex_preserve_pitch_tempo_matching_on",
     "toolbar_ex_preserve_pitch_tempo_matching_off"},
    {Command::ShowPitchDetection, "toolbar_ex_pitch_detect_on", "toolbar_ex_pitch_detect_off"},
    {Command::Dock, "toolbar_dock_on", "toolbar_dock_off"},
};

void FillDefaultItems(std::string_view name, HMENU target) {
  const auto* row = std::ranges::find(gCustomMenus, name, &CustomMenuRow::name);
  if (row == std::end(gCustomMenus) || !DuplicateCustomizableMenu) return;

  const UniqueMenu defaults(Mex_LoadLocalizedMenu(gModule, row->menu));
  if (const HMENU items = GetSubMenu(defaults.get(), row->submenu)) {
    DuplicateCustomizableMenu(items, target);
  }
}

}  // namespace

int32_t Mex_HookCommand(int32_t command) {
  if (command != Id(Command::ToggleWindow)) return 0;
  Mex_ToggleWindow(true);
  return 1;
}

int32_t Mex_ToggleActionState(int32_t command) {
  return command == Id(Command::ToggleWindow) ? Mex_IsWindowVisible() : -1;
}

void Mex_HookCustomMenu(const char* menuName, HMENU menu, MenuHookPhase phase) {
  if (!menu) return;
  const std::string_view name = TextOrEmpty(menuName);
  if (phase == MenuHookPhase::FillDefaults) {
    FillDefaultItems(name, menu);
  } else if (phase == MenuHookPhase::AboutToShow && name == kHostViewMenuName) {
    CheckMenuItem(menu, Id(Command::ToggleWindow),
                  MF_BYCOMMAND | (Mex_IsWindowVisible() ? MF_CHECKED : MF_UNCHECKED));
  }
}

const char* Mex_ToolbarIconMap(const char* toolbar, int32_t command, int32_t state) {
  const auto* icon =
      std::ranges::find(kToolbarIcons, static_cast<Command>(command), &ToolbarIcon::command);
  if (!TextOrEmpty(toolbar).starts_with(kModuleName) || icon == std::end(kToolbarIcons)) {
    return nullptr;
  }
  return state > 0 ? icon->on : icon->off;
}

HMENU Mex_LoadLocalizedMenu(HINSTANCE module, Menu menu) {
  const HMENU loaded = LoadMenuA(module, MAKEINTRESOURCEA(Id(menu)));
  if (loaded && __localizeMenu) __localizeMenu("explorer_", loaded, Id(menu));
  return loaded;
}
