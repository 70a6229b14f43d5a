/*
 * Works out the state of a command in three steps: whether it is disabled, whether the window
 * itself knows it as on or off, and otherwise what the host says. An empty optional means "not
 * known here" and passes the question on to the next step. The menu code walks through a menu
 * recursively and applies that state to the items that are not left to others. Nothing is cached,
 * so each query reads the current settings, preview and clipboard.
 */
#include "explorer/commands/command_state.h"

#include <algorithm>
#include <cmath>

#include "explorer/commands/clipboard_commands.h"
#include "explorer/commands/option_table.h"
#include "explorer/explorer_needs.h"
#include "explorer/view/entry_sort.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/pane_sizes.h"
#include "explorer/window/pitch_rate_values.h"
#include "explorer/window/window_state.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/insert/sampler_notes.h"

namespace {

constexpr CommandRange kSearchFieldStates{Command::SearchFieldFirst, Command::SearchFieldStateLast};

// Lower ids are those of controls, and those that context menus give their own items.
constexpr int kFirstMenuCommand = 40000;

// Whoever builds the menu has checked or greyed these already.
constexpr Command kPresetMenuItems[] = {
    Command::ToggleWindow,       Command::TreeRemove,
    Command::TreeRename,         Command::CreateDatabaseFromFolder,
    Command::AddShortcut,        Command::WriteMetadata,
    Command::ShowImage,          Command::EditImage,
    Command::SetFavorite,        Command::SetTempMark,
    Command::ItemPreview,        Command::ShowProperties,
    Command::ZoomToSelection,    Command::ZoomOutFull,
    Command::ItemBrowseToFolder,
};

bool HostHasTimeSelection() {
  constexpr double kShortest = 1.0 / 24000;  // Seconds.
  double start = 0.0;
  double end = 0.0;
  if (GetSet_LoopTimeRange) GetSet_LoopTimeRange(false, false, &start, &end, false);
  // Without the host function both ends stay 0, which counts as no selection. The limit is about
  // 0.00004 seconds, and the absolute difference makes the order of the ends irrelevant.
  return std::abs(end - start) > kShortest;
}

bool IsDisabled(Command command) {
  switch (command) {
    case Command::Label:
    case Command::OnSelectLabel:
      return true;
    case Command::ShowExtension:
      // The plain list, any mode above 0, has this command greyed.
      return Explorer_GetViewMode() > 0;
    case Command::NoProjectProxy:
      return gProjectPreviewFlags.Has(ProjectPreview::Disabled);
    case Command::PasteFiles:
      return !Explorer_ClipboardHasFiles();
    case Command::NeedsTimeSelection:
      return !HostHasTimeSelection();
    default:
      return false;
  }
}

std::optional<bool> IsNumberedCommandOn(Command command) {
  if (const auto channel = kAssignChannelCommands.IndexOf(command)) {
    // Two conditions must hold, because gMidiSamplerMode is compared with a channel only while the
    // assignment is by channel.
    return gApplyVolFlags.Field<SamplerAssign>() == SamplerAssign::Channel &&
           gMidiSamplerMode == *channel;
  }
  if (const auto semitones = Explorer_PitchOfCommand(command)) return gPreviewPitch == *semitones;
  // Each search field has one bit at its index in the range. With a mask of 5, the fields 0 and 2
  // are on and field 1 is off.
  if (const auto field = kSearchFieldStates.IndexOf(command)) return (gSearchTagMask >> *field) & 1;
  if (const auto column = kSortCommands.IndexOf(command)) return gSortColumn == *column;
  return std::nullopt;
}

// None for a command of which the window knows no state.
std::optional<bool> IsOn(Command command) {
  switch (command) {
    case Command::ShowShortcutList:
      return Explorer_TreeSize() != kCollapsedPaneSize;
    case Command::Dock:
    case Command::DockAlias:
      return gDockEnabled;
    case Command::RepeatToggle:
      return gCurrentPreview->loop;
    case Command::AutoAdvance:
      return gAutoAdvance != 0;
    case Command::PasteFiles:
    case Command::NeedsTimeSelection:
      // These two depend on the clipboard and the time selection, which IsDisabled has tested.
      // When enabled they report Off here, so the host is not asked about them.
      return false;
    default:
      const auto option = Explorer_FindOption(command);
      return option ? option->IsOn() : IsNumberedCommandOn(command);
  }
}

// Customised menus and toolbars may hold the host's own commands.
CommandState AskHost(Command command) {
  int state = Id(CommandState::NotToggle);
  // The custom actions are asked first; only if that fails, or the function is absent, does the
  // query go through the hooks. `state` starts as NotToggle, in case the call succeeds without
  // writing it.
  if (GetCustomActionToggleState && GetCustomActionToggleState(Id(command), &state, nullptr)) {
    return static_cast<CommandState>(state);
  }
  if (!GetToggleCommandStateThroughHooks) return CommandState::NotToggle;
  return static_cast<CommandState>(
      GetToggleCommandStateThroughHooks(Mex_ActionSection(), Id(command)));
}

bool FollowsCommandState(Command command) {
  // Below the limit just AutoplayToggle is updated; the other low ids keep the look their menu
  // gave them.
  if (Id(command) < kFirstMenuCommand) return command == Command::AutoplayToggle;
  return std::ranges::find(kPresetMenuItems, command) == std::end(kPresetMenuItems);
}

void NameSamplerNote(HMENU menu, int position) {
  // `text` must live until the call below, since the item holds a plain pointer into it.
  std::string text =
      Format(YVK_LocalizeText("Assign MIDI note %s (%d) and increment if new track...",
                              kTextContext, TextKind::Format),
             Insert_NoteName(gMidiSamplerNote).c_str(), gMidiSamplerNote);
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_TYPE;
  item.fType = MFT_STRING;
  item.dwTypeData = text.data();
  YVK_SetMenuItemInfoUTF8(menu, position, TRUE, &item);
}

void UpdateItem(HMENU menu, int position, Command command) {
  const CommandState state = Explorer_GetCommandState(command);
  // Both calls address the item by position, so equal ids elsewhere in the menu are not touched.
  // Each also sets the opposite state, which clears a check or grey left from an earlier update.
  CheckMenuItem(menu, position,
                MF_BYPOSITION | (state == CommandState::On ? MF_CHECKED : MF_UNCHECKED));
  EnableMenuItem(menu, position,
                 MF_BYPOSITION | (state == CommandState::Disabled ? MF_GRAYED : MF_ENABLED));
  if (command == Command::AssignNote) NameSamplerNote(menu, position);
}

}  // namespace

CommandState Explorer_GetCommandState(Command command) {
  // Disabled comes first and hides an on state: a greyed item is shown without a check.
  if (IsDisabled(command)) return CommandState::Disabled;
  if (const auto on = IsOn(command)) return *on ? CommandState::On : CommandState::Off;
  return AskHost(command);
}

void Explorer_UpdateMenuStates(HMENU menu) {
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
    // For an item with a submenu the id is -1 and says nothing, which is why the submenu is tested
    // before the command is used.
    const auto command = static_cast<Command>(GetMenuItemID(menu, position));
    if (const HMENU submenu = GetSubMenu(menu, position)) {
      Explorer_UpdateMenuStates(submenu);
    } else if (FollowsCommandState(command)) {
      UpdateItem(menu, position, command);
    }
  }
}

int Explorer_GetViewMode() {
  return gExplorerView.viewMode;
}
