/*
 * Inserts files through the host and gathers them into one undo step. The first insertion opens a
 * batch and keeps its mode in gBatchMode; later ones find it set and join. The caller has to
 * finish with Insert_EndBatch, or the undo block stays open.
 */
#include "preview/insert/insert_media.h"

#include <optional>

#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "library/file_kind.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/preview_options.h"

namespace {

// The mode of the open batch's first file.
std::optional<InsertMode> gBatchMode;

}  // namespace

void Insert_BeginBatch(InsertMode mode) {
  if (gBatchMode) return;
  gBatchMode = mode;
  if (Undo_BeginBlock2) Undo_BeginBlock2(nullptr);
  // Runs once a batch, so it does not disturb what earlier files of the batch left selected. Modes
  // that act on the selection skip it.
  if (SelectAllMediaItems && !Insert_UsesProjectSelection(mode)) {
    SelectAllMediaItems(nullptr, false);
  }
}

void Insert_EndBatch() {
  if (!gBatchMode) return;
  const char* text = YVK_LocalizeText(Insert_UndoText(*gBatchMode), kUndoTextContext);
  if (Undo_EndBlock2) Undo_EndBlock2(nullptr, text, 0);
  gBatchMode.reset();
}

int Insert_MediaFile(const char* path, InsertMode mode) {
  if (MediaInfo_IsAutomationItemFile(path)) {
    // Only the low byte of the host's answer tells.
    return LoadPooledEnv ? LoadPooledEnv(path, mode.Bits()) & 0xFF : 0;
  }
  Insert_BeginBatch(mode);
  mode.Set(Insert::FromExplorer);
  return InsertMediaSection(path, mode.Bits(), 0.0, 1.0, 0.0);
}

void Insert_FileOfKind(const char* path, MediaFileKind kind, InsertMode mode) {
  if (kind == MediaFileKind::Preset) {
    Main_openProject(path);
    return;
  }
  Insert_MediaFile(path, mode);
  if (Preview_HasSource()) gInsertedWhilePreviewing = true;
}

void Insert_AutoStopPreview() {
  if (gAutostopFlags.Has(Autostop::OnInsert) && Preview_IsActive()) {
    Explorer_Run(Command::PreviewStop);
  }
}

void Insert_OpenProject(const char* path, bool inNewTab) {
  // The tab has to exist before the project opens. SendMessage returns only after the command is
  // handled, whereas a posted message could arrive too late.
  if (inNewTab) SendMessageA(GetMainHwnd(), WM_COMMAND, kHostCommandNewProjectTab, 0);
  Main_openProject(path);
}
