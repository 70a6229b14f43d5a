/*
 * Answers the host when it runs a command, asks for a toggle state, fills or shows a menu, or
 * wants a toolbar icon. Only the command that shows and hides the window is run here. Its state is
 * read from the window itself each time, so the toggle state and the check mark in the host's view
 * menu cannot disagree. Default menu items come from the module's menu resources, icons from a
 * fixed table searched by command.
 */
#include "shell/hooks.h"

#include <algorithm>
#include <string_view>

#include "explorer/window/custom_menus.h"
#include "foundation/ascii.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "host_api/theme_icons.h"
#include "shell/window_hosting.h"

namespace {

struct ToolbarIcon {
  Command command;
  ThemeIconName on;
  ThemeIconName off;
};

constexpr ToolbarIcon Switching(Command command, std::string_view base) {
  return {command, {base, kIconOnEnding}, {base, kIconOffEnding}};
}

constexpr ToolbarIcon kToolbarIcons[] = {
    {Command::Insert, {kInsertIcon}, {kInsertIcon}},  // One picture in both states.
    Switching(Command::ShowInfoBox, kPropertiesIcon),
    Switching(Command::AutoplayToggle, kAutoplayIcon),
    Switching(Command::StartOnBarToggle, kStartOnBarIcon),
    Switching(Command::TempoMatchToggle, kTempoMatchIcon),
    Switching(Command::TempoMatchDouble, kTempoMatchDoubleIcon),
    Switching(Command::TempoMatchHalf, kTempoMatchHalfIcon),
    Switching(Command::PreservePitch, kPreservePitchIcon),
    Switching(Command::ShowPitchDetection, kPitchDetectIcon),
    Switching(Command::Dock, kDockIcon),
};

void FillDefaultItems(std::string_view name, HMENU target) {
  const auto* row = std::ranges::find(gCustomMenus, name, &CustomMenuRow::name);
  if (row == std::end(gCustomMenus) || !DuplicateCustomizableMenu) return;

  // The loaded menu is only a source: its items are copied into `target`. When the menu or its
  // submenu cannot be found, `target` stays as it was.
  const UniqueMenu defaults(Mex_LoadLocalizedMenu(gModule, row->menu));
  if (const HMENU items = GetSubMenu(defaults.get(), row->submenu)) {
    DuplicateCustomizableMenu(items, target);
  }
}

}  // namespace

int32_t Mex_HookCommand(int32_t command) {
  // 0 tells the host that the command was not handled here, so that it goes on to others.
  if (command != Id(Command::ToggleWindow)) return 0;
  Mex_ToggleWindow(true);
  return 1;
}

int32_t Mex_ToggleActionState(int32_t command) {
  // -1 means that the command is not this module's; 0 and 1 are off and on.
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
  // `icon` may be the table's end up to this test, so it must not be read before it. A prefix is
  // enough, so toolbars whose names go on after the module's name are served too.
  if (!TextOrEmpty(toolbar).starts_with(kModuleName) || icon == std::end(kToolbarIcons)) {
    return nullptr;
  }
  return (state > 0 ? icon->on : icon->off).c_str();
}

HMENU Mex_LoadLocalizedMenu(HINSTANCE module, Menu menu) {
  const HMENU loaded = LoadMenuA(module, MAKEINTRESOURCEA(Id(menu)));
  if (loaded && __localizeMenu) __localizeMenu(kResourceContextPrefix, loaded, Id(menu));
  return loaded;
}
