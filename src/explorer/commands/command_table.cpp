/*
 * Maps command ids and control ids to the functions that carry them out. A constant table of
 * routes is searched from top to bottom, and what it does not contain may still be an option,
 * which goes to one shared handler. Handlers come in three signatures held in a variant, so the
 * caller has to look at which one it got and pass nothing, the command or the whole call. A
 * second, separate table tells which ids belong to numbered runs. Both lookups read only constant
 * tables and Explorer_FindOption, and they run no command themselves.
 */
#include "explorer/commands/command_table.h"

#include <algorithm>

#include "analysis/peak_calc.h"
#include "explorer/commands/analysis_commands.h"
#include "explorer/commands/browser_commands.h"
#include "explorer/commands/clipboard_commands.h"
#include "explorer/commands/database_commands.h"
#include "explorer/commands/file_commands.h"
#include "explorer/commands/image_commands.h"
#include "explorer/commands/insert_commands.h"
#include "explorer/commands/metadata_commands.h"
#include "explorer/commands/open_entry.h"
#include "explorer/commands/option_commands.h"
#include "explorer/commands/option_table.h"
#include "explorer/commands/sound_commands.h"
#include "explorer/commands/transport_commands.h"
#include "explorer/commands/window_commands.h"
#include "explorer/commands/zoom_commands.h"
#include "explorer/dialogs/date_format.h"
#include "explorer/list/user_column_editing.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/window/pitch_rate_values.h"
#include "explorer/window/volume_controls.h"
#include "foundation/module_window.h"
#include "preview/engine/preview_output.h"

namespace {

// One row of the table: a range of commands and the function for all of them. Rows can be written
// with a range, a single command or a control, and the constructors turn each form into a range,
// so the search needs just one kind of test. Several rows may name the same function;
// Command::ChannelMapper and Control::ChannelsButton both lead to Explorer_ShowChannelMapper. A
// lambda in a row must capture nothing, because it has to convert to a plain function pointer; it
// serves to fix an argument, as in the -1 and 1 given to Explorer_StepShortcut.
struct Route {
  // The constructors are constexpr so that kRoutes can be a compile-time constant. A handler whose
  // signature matches none of the variant's three alternatives does not compile here.
  constexpr Route(CommandRange range, CommandHandler function)
      : commands(range), handler(function) {}
  // A single command becomes a range whose first and last members are the same, so Contains
  // accepts exactly that id. The control form below goes through here as well, after a cast, which
  // means that controls and commands share one number space in the table and their ids must not
  // overlap.
  constexpr Route(Command command, CommandHandler function) : Route({command, command}, function) {}
  // A control's notifications arrive under its id.
  constexpr Route(Control control, CommandHandler function)
      : Route(static_cast<Command>(control), function) {}

  // A range in one row covers a whole run, such as kGoToShortcutCommands. The handler then
  // receives the command itself and finds its place in the run with IndexOf, so the table needs no
  // row for each number.
  CommandRange commands;
  // The alternative is chosen by the function's own parameters. Explorer_ShowChannelMapper takes
  // none, Explorer_GoToShortcut takes the command, and Explorer_OnPathBox takes the whole call
  // because it has to look at the notification. Changing a handler between these forms needs no
  // change to its row.
  CommandHandler handler;
};

// Every option command that is not listed here is carried out by Explorer_RunOption alone.
constexpr Route kRoutes[] = {
    // The window.
    {Command::Close, Explorer_Close},
    {Command::CloseAction, Explorer_Close},
    {Command::Dock, Explorer_ToggleDocking},
    {Command::DockAlias, Explorer_ToggleDocking},
    {Command::ShowActionList, Explorer_ShowActionList},
    {Command::CustomizeMenus, Explorer_CustomizeMenus},
    {Command::ShowShortcutList, Explorer_ToggleShortcutList},

    // Browsing and searching.
    {Control::PathBox, Explorer_OnPathBox},
    {Control::ViewModeBox, Explorer_OnViewModeBox},
    {Control::SearchBox, Explorer_OnSearchBox},
    {Command::OpenSelection, Explorer_OpenSelectedEntries},
    {Command::GoToParent, Explorer_GoToParent},
    {Command::GoBack, Explorer_GoBack},
    {Command::GoForward, Explorer_GoForward},
    {Command::Refresh, Explorer_Reload},
    {Command::SelectPrevious, [] { Explorer_MoveSelection(-1); }},
    {Command::SelectNext, [] { Explorer_MoveSelection(1); }},
    {Command::SelectAllMedia, Explorer_SelectAllMediaFiles},
    {Command::AddShortcut, Explorer_AddLocationAsShortcut},
    {kGoToShortcutCommands, Explorer_GoToShortcut},
    {Command::PreviousShortcut, [] { Explorer_StepShortcut(-1); }},
    {Command::NextShortcut, [] { Explorer_StepShortcut(1); }},
    {Command::CollapseFolders, [] { FolderTree_CollapseAll(MainControl(Control::FolderTree)); }},
    {Command::FocusSearch, [] { SetFocus(MainControl(Control::SearchBox)); }},
    {Command::SearchRestoreDefaults, Explorer_RestoreSearchDefaults},

    // The list's order and columns.
    {Command::Randomize, Explorer_RandomizeList},
    {kSortCommands, Explorer_RunSortCommand},
    {kLoadPresetCommands, Explorer_LoadColumnPreset},
    {Command::SetDateFormat, Explorer_ShowDateFormatDialog},
    {Command::ResetColumns, [] { gExplorerView.ResetColumns(); }},
    {Command::AddUserColumn, UserColumns_Add},

    // Files and folders.
    {Command::ShowInFileBrowser, Explorer_ShowSelectionInFileBrowser},
    {Command::RenameFile, Explorer_RenameSelectedFile},
    {Command::RecycleFiles, Explorer_DeleteSelectedFiles},
    {Command::DeleteFiles, Explorer_DeleteSelectedFiles},
    {Command::RecycleFilesUnasked, Explorer_DeleteSelectedFiles},
    {Command::DeleteFilesUnasked, Explorer_DeleteSelectedFiles},
    {Command::CopyFiles, Explorer_CopySelectedFiles},
    {Command::PasteFiles, Explorer_PasteFiles},
    {Command::CreateFolder, Explorer_CreateFolder},
    {Command::RenameFolder, Explorer_RenameTreeFolder},
    {Command::DeleteFolder, Explorer_DeleteTreeFolder},

    // Databases.
    {Command::CreateDatabase, Explorer_CreateEmptyDatabase},
    {Command::CreateDatabaseFromFolder, Explorer_CreateDatabaseFromLocation},
    {Command::ScanDatabase, [] { Explorer_ScanSelectedDatabase(kScanForNew); }},
    {Command::RescanDatabase, [] { Explorer_ScanSelectedDatabase(kRescan); }},
    {Command::RemoveMissing, [] { Explorer_ScanSelectedDatabase(kRemoveMissing); }},
    {Command::ScanAllDatabases, [] { Explorer_ScanAllDatabases(kScanForNew); }},
    {Command::RescanAllDatabases, [] { Explorer_ScanAllDatabases(kRescan); }},
    {Command::RemoveMissingFromAll, [] { Explorer_ScanAllDatabases(kRemoveMissing); }},

    // Metadata.
    {Command::EditCustomTags, Explorer_EditSelectedMetadata},
    {kEditFieldCommands, Explorer_EditSelectedMetadata},
    {kEditUserColumnCommands, Explorer_EditSelectedMetadata},
    {Command::RereadMetadata, Explorer_RereadSelectedMetadata},
    {Command::SetFavorite, Explorer_ToggleFavorite},
    {Command::SetTempMark, Explorer_ToggleTempMark},
    {Command::ClearTempMarks, Explorer_ClearTempMarks},
    {Command::ShowImage, Explorer_ShowSelectedImage},
    {Command::EditImage, Explorer_EditSelectedImage},

    // The preview's transport and view.
    {Command::PreviewPlay, Explorer_Play},
    {Command::PreviewStop, Explorer_Stop},
    {Command::PreviewPause, Explorer_Pause},
    {Command::PreviewPlayStop, [] { Explorer_PlayOr(Command::PreviewStop); }},
    {Command::PreviewPlayPause, [] { Explorer_PlayOr(Command::PreviewPause); }},
    {Command::PreviewPlayFromSeek, Explorer_PlayFromLastSeek},
    {Command::PreviewPlayPauseFromSeek, Explorer_PauseOrPlayFromLastSeek},
    {Command::PreviewPrevious, Explorer_PlayPreviousFile},
    {Command::PreviewRandom, Explorer_PlayRandomFile},
    {Command::PreviewRewindToStart, Explorer_RewindToStart},
    {Command::PreviewRewind, [] { Explorer_StepPosition(-1); }},
    {Command::PreviewFastForward, [] { Explorer_StepPosition(1); }},
    {Command::PreviewReverse, [] { Explorer_PlayInDirection(/*reverse=*/true); }},
    {Command::PreviewForward, [] { Explorer_PlayInDirection(/*reverse=*/false); }},
    {Command::PreviewUnload, Explorer_UnloadPreview},
    {Command::ShowProperties, Explorer_ShowSourceProperties},
    {Command::RepeatToggle, Explorer_ToggleRepeat},
    {Command::RepeatOn, [] { Explorer_SetRepeat(true); }},
    {Command::RepeatOff, [] { Explorer_SetRepeat(false); }},
    {Command::AutoAdvance, Explorer_ToggleAutoAdvance},
    {Command::FadeSettings, Explorer_ShowFadeSettings},
    {Command::ZoomToSelection, Explorer_ZoomToSelection},
    {Command::ZoomOutFull, Explorer_ZoomOutFull},
    {Command::ZoomIn, [] { Explorer_ZoomBy(0.5); }},
    {Command::ZoomOut, [] { Explorer_ZoomBy(2.0); }},

    // Pitch, rate, volume and output.
    {Control::PitchField, Explorer_OnPitchRateField},
    {Control::RateField, Explorer_OnPitchRateField},
    {Control::VolumeField, Explorer_OnVolumeField},
    {Control::SelectionStart, Explorer_OnSelectionField},
    {Control::SelectionEnd, Explorer_OnSelectionField},
    {Control::PitchKnob, Explorer_OnKnob},
    {Control::RateKnob, Explorer_OnKnob},
    {Control::OutputsButton, [] { Preview_ShowOutputMenu(gMainWindow); }},
    {Command::PitchUpCent, [] { Explorer_StepPitch(kCent); }},
    {Command::PitchDownCent, [] { Explorer_StepPitch(-kCent); }},
    {Command::PitchUpSemitone, [] { Explorer_StepPitch(1.0); }},
    {Command::PitchDownSemitone, [] { Explorer_StepPitch(-1.0); }},
    {kSetPitchCommands, Explorer_SetWholePitch},
    {kSetPitchAliasCommands, Explorer_PlayAtWholePitch},
    {Command::ResetPitchAlias, Explorer_PlayAtWholePitch},
    {Command::KnobContinuous, Explorer_ChooseKnobStep},
    {Command::KnobQuarterTones, Explorer_ChooseKnobStep},
    {Command::KnobSemitones, Explorer_ChooseKnobStep},
    {Command::KnobCents, Explorer_ChooseKnobStep},
    {Command::VolumeUp, [] { Explorer_StepVolume(1.0); }},
    {Command::VolumeDown, [] { Explorer_StepVolume(-1.0); }},
    {Command::VolumeUpFine, [] { Explorer_StepVolume(0.1); }},
    {Command::VolumeDownFine, [] { Explorer_StepVolume(-0.1); }},

    // Insertion.
    {Command::Insert, Explorer_InsertSelection},
    {Command::InsertOnNewTrack, Explorer_InsertSelection},
    {Command::InsertAsTake, Explorer_InsertSelection},
    {Command::InsertAtTimeSelection, Explorer_InsertSelection},
    {Command::InsertWithoutLoop, Explorer_InsertSelection},
    {Command::ReplaceSource, Explorer_InsertSelection},
    {Command::ReplaceSourceToFit, Explorer_InsertSelection},
    {Command::InsertIntoNewSampler, Explorer_InsertSelection},
    {Command::InsertIntoActiveSampler, Explorer_InsertSelection},
    {Command::InsertAtPreferredPosition, Explorer_InsertSelection},
    {Command::InsertOnNewTrackAtPreferredPosition, Explorer_InsertSelection},
    {Command::AssignNote, Explorer_AssignSamplerNote},
    {kAssignChannelCommands, Explorer_AssignSamplerChannel},

    // Analysis.
    {Command::CalculatePeak, PeakCalc_QueueFiles},
    {Command::CalculatePeakForAll, PeakCalc_QueueFiles},
    {Command::CalculateLoudness, PeakCalc_QueueFiles},
    {Command::RecalculateLoudness, PeakCalc_QueueFiles},
    {Command::LoudnessStatistics, Explorer_ShowLoudnessStatistics},
    {Command::ChannelMapper, Explorer_ShowChannelMapper},
    {Control::ChannelsButton, Explorer_ShowChannelMapper},
};

// The runs whose members are told apart by the id's low word, whatever notification code stands
// above it. The sort and metadata-edit runs are not among them: they need the whole value.
constexpr CommandRange kNumberedCommands[] = {
    kLoadPresetCommands,        kSamplerAssignCommands,   kGoToShortcutCommands,
    kPitchAliasAndStepCommands, kResetPitchAliasCommands, kSetPitchCommands,
    kPitchCentCommands,
};

}  // namespace

// Returns the handler without calling it, and an empty optional when the command is neither in the
// table nor an option. Finding a handler does not mean that the command will have an effect now:
// handlers test their own conditions, as Explorer_ShowChannelMapper does with the number of
// channels.
std::optional<CommandHandler> Explorer_FindHandler(Command command) {
  for (const Route& route : kRoutes) {
    // The first matching row wins, so where ranges overlap, a row further down is never reached
    // for the shared ids. A special case for one member of a run therefore has to stand above the
    // run's row.
    if (route.commands.Contains(command)) return route.handler;
  }
  // Asked only after the table, so a row of its own takes an option command away from the shared
  // handler. Such a handler then has to do everything the option needs, since Explorer_RunOption
  // is not called in addition.
  if (Explorer_FindOption(command)) return Explorer_RunOption;
  return std::nullopt;
}

// Independent of the routes: Explorer_FindHandler does not consult this list, and a run listed
// here still needs a route or an option to be carried out. The reverse holds too, as kSortCommands
// has a route and yet is not listed. A new run has to be considered for both tables.
bool Explorer_IsNumberedCommand(Command command) {
  // Stops at the first range that contains the command. Overlapping ranges do no harm here,
  // because only membership counts and not which range matched.
  return std::ranges::any_of(kNumberedCommands,
                             [&](CommandRange range) { return range.Contains(command); });
}
