#include "preview/peaks/peaks_menu.h"

#include <string>

#include "foundation/module_window.h"
#include "foundation/windows_handle.h"
#include "library/file_kind.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/insert/insert_media.h"
#include "preview/preview_needs.h"

namespace {

int AskUser(const std::string& path, MediaFileKind kind) {
  const UniqueMenu menu(CreatePopupMenu());
  Explorer_BuildPeaksMenu(menu.get(), kind, path);
  POINT pointer{};
  GetCursorPos(&pointer);
  return TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, pointer.x, pointer.y, 0,
                        gMainWindow, nullptr);
}

// The window's own insert commands would take the list's selection, not the file that is shown.
void Run(Command command, const std::string& path, MediaFileKind kind) {
  if (const auto mode = Insert_ModeForCommand(command)) {
    Insert_AutoStopPreview();
    Insert_FileOfKind(path.c_str(), kind, *mode);
    Insert_EndBatch();
  } else if (command == Command::ItemOpenProject || command == Command::ItemOpenProjectInNewTab) {
    Insert_OpenProject(path.c_str(), command == Command::ItemOpenProjectInNewTab);
  } else {
    Explorer_Run(command);
  }
}

}  // namespace

void Peaks_ShowContextMenu() {
  // A copy, because the timers that run while the menu is open may rewrite it.
  const std::string path = gLastPreviewPath.Get();
  if (path.empty()) return;
  const MediaFileKind kind = MediaInfo_GetFileKind(path);
  if (!Preview_HasSource() && kind != MediaFileKind::AutomationItem) return;

  if (const int choice = AskUser(path, kind); choice > 0) {
    Run(static_cast<Command>(choice), path, kind);
  }
}
