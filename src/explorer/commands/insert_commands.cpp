/*
 * Inserts the selected files into the project and sets what a sample loaded into the sampler is
 * assigned. An insert command is turned into a mode, the selection is narrowed to one kind of
 * file, and the files go in as a batch that is closed at the end. Automation items take a shorter
 * path that leaves a running preview alone. The sampler commands only change option flags and save
 * them.
 */
#include "explorer/commands/insert_commands.h"

#include <optional>

#include "explorer/view/explorer_view.h"
#include "explorer/window/window_settings.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/module_window.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/insert/assign_note_dialog.h"
#include "preview/insert/insert_media.h"
#include "preview/insert/sampler_notes.h"

namespace {

// Media is the floor of the filter, so a single media file in the selection wins: with one media
// file and three projects selected, just the media file is inserted. None when nothing of these
// kinds is selected.
std::optional<MediaFileKind> LowestSelectedKind() {
  std::optional<MediaFileKind> lowest;
  for (const auto& entry :
       gExplorerView.GetSelectedEntries(KindFilter::AtLeast(MediaFileKind::Media))) {
    if (!lowest || entry->kind < *lowest) lowest = entry->kind;
  }
  return lowest;
}

}  // namespace

void Explorer_InsertSelection(Command command) {
  const std::optional<MediaFileKind> kind = LowestSelectedKind();
  const std::optional<InsertMode> mode = Insert_ModeForCommand(command);
  if (!kind || !mode) return;
  const std::vector<std::string> paths = gExplorerView.GetSelection(KindFilter::Only(*kind)).paths;

  if (*kind == MediaFileKind::AutomationItem) {
    // These make no sound, so the preview is left alone.
    for (const std::string& path : paths) Insert_MediaFile(path.c_str(), *mode);
    return;
  }
  Explorer_InsertFiles(command, paths, *kind);
  // A template may bring media of its own.
  if (Preview_HasSource()) gInsertedWhilePreviewing = true;
}

// Can be called with files that are not from the list, so it works out the mode itself and ignores
// a command that is no insert command.
void Explorer_InsertFiles(Command command, std::span<const std::string> paths, MediaFileKind kind) {
  const std::optional<InsertMode> mode = Insert_ModeForCommand(command);
  if (!mode || paths.empty()) return;
  Insert_AutoStopPreview();
  for (const std::string& path : paths) Insert_FileOfKind(path.c_str(), kind, *mode);
  // Closes the batch once after the loop. Inside the loop it would make each file a batch of its
  // own.
  Insert_EndBatch();
}

void Explorer_AssignSamplerNote() {
  if (RunModalDialog<Insert_AssignNoteDialogProc>(Dialog::AssignNote, gMainWindow) == IDOK) {
    gApplyVolFlags.SetField(SamplerAssign::Note);
  }
  // Also runs after a cancel, when the assignment flag has been left as it was.
  Explorer_SaveOption(kApplyVolumeWord);
}

void Explorer_AssignSamplerChannel(Command command) {
  // The mode is the command's index in the list. The command must be one of that list, since
  // value() throws when there is no index.
  gMidiSamplerMode = kAssignChannelCommands.IndexOf(command).value();
  gApplyVolFlags.SetField(SamplerAssign::Channel);
  Explorer_SaveOption(kApplyVolumeWord);
}
