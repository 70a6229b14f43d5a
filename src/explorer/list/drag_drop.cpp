/*
 * Handles files dragged out of the list and files dropped or pasted onto the window. Drops and
 * pastes share `DropAtPointer`, which picks the tree or the list by the mouse position and then
 * clears the drag state. `gDragState` carries the Alt choice from the drag-over calls to the drop,
 * and marks a drag out of the list that has just ended. `gDropArrived` tells `FileList_BeginDrag`
 * whether a drop was handled during its drag loop.
 */
#include "explorer/list/drag_drop.h"

#include <commctrl.h>

#include <chrono>
#include <string>

#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/file_copy.h"
#include "library/list_path.h"
#include "library/scan_job.h"
#include "preview/engine/preview_stop.h"
#include "preview/insert/drop_block.h"
#include "preview/preview_options.h"

DragState gDragState = DragState::None;

namespace {

// A drag that is not heard of for this long has ended elsewhere.
constexpr std::chrono::seconds kDragTimeout{5};

// Tells a drag out of the list that its files were dropped on this window.
bool gDropArrived = false;

struct Drop {
  HDROP files;
  bool skipSameFolder;
  bool move;
};

// Starting the timer on each call makes the five seconds count from the latest sign of the drag.
void EnterDragState(DragState state) {
  gDragState = state;
  StartTimer(Timer::DragWatchdog, kDragTimeout);
}

bool Contains(HWND control, POINT screenPoint) {
  RECT rect;
  return GetWindowRect(control, &rect) && PtInRect(&rect, screenPoint);
}

bool ViewTakesDroppedFiles() {
  return gExplorerView.IsDatabase() && !MediaDB_IsLastSearchPath(gExplorerView.path) &&
         !ScanJob::IsFilling(gExplorerView.path);
}

ItemPath ItemAt(POINT screenPoint) {
  LVHITTESTINFO hit = {};
  hit.pt = screenPoint;
  ScreenToClient(FileList_Window(), &hit.pt);
  return gExplorerView.GetItemPath(ListView_HitTest(FileList_Window(), &hit));
}

void DropOnList(const Drop& drop, POINT screenPoint) {
  // Own files are refused only by the view itself: dropped on a folder row, they are still copied
  // there.
  const bool ownFiles = gDragState == DragState::JustEnded;
  if (ViewTakesDroppedFiles() && !ownFiles) {
    if (const auto listPath = MediaDB_ResolveListPath(gExplorerView.path)) {
      MediaDB_AddDroppedFiles(*listPath, drop.files);
    }
  } else if (const ItemPath item = ItemAt(screenPoint); item.kind == MediaFileKind::Folder) {
    FileOps_CopyFilesToFolder(item.path, drop.files, drop.skipSameFolder, drop.move);
  } else if (gExplorerView.IsFolder() && !ownFiles) {
    FileOps_CopyFilesToFolder(std::string(gExplorerView.path), drop.files, drop.skipSameFolder,
                              drop.move);
  }
}

void DropAtPointer(const Drop& drop) {
  POINT pointer = {};
  GetCursorPos(&pointer);
  if (Contains(MainControl(Control::FolderTree), pointer)) {
    FileOps_DropOnTreeItem(drop.files, drop.move);
  } else if (Contains(FileList_Window(), pointer)) {
    DropOnList(drop, pointer);
  }
  // Set even when the pointer was over neither control. The reset comes last because `DropOnList`
  // still needs to see `JustEnded`.
  gDropArrived = true;
  Explorer_ResetDragState();
}

}  // namespace

void Explorer_ShowDragOver(bool altHeld) {
  EnterDragState(altHeld ? DragState::Move : DragState::Copy);
  SetCursor(altHeld ? LoadThemeCursor(gModule, Id(Cursor::DragDrop), "dragdrop")
                    : LoadThemeCursor(gModule, Id(Cursor::MediaDrop), "media_dd"));
}

void Explorer_ResetDragState() {
  gDragState = DragState::None;
  StopTimer(Timer::DragWatchdog);
}

void FileList_BeginDrag() {
  const Selection selection =
      gExplorerView.GetSelection(KindFilter::AtLeast(MediaFileKind::Folder));
  if (selection.paths.empty()) return;
  if (!gAutostopFlags.Has(Autostop::NotOnDrag)) {
    StopTimer(Timer::SelectionTick);
    Preview_StopAll(true);
  }

  gDropArrived = false;
  DropBlock_Drag(selection.paths);
  // WM_DROPFILES is posted, so a drop on this window may come only after the loop has returned;
  // `JustEnded` lets `DropOnList` recognise it.
  if (!gDropArrived) EnterDragState(DragState::JustEnded);
}

void FileList_OnDropFiles(HDROP drop) {
  // The move flag is read before `DropAtPointer` resets the state. `DragFinish` frees the handle,
  // so nothing called there may keep it.
  DropAtPointer({drop, /*skipSameFolder=*/true, /*move=*/gDragState == DragState::Move});
  DragFinish(drop);
}

void FileList_OnPasteFiles(HDROP drop) {
  DropAtPointer({drop, /*skipSameFolder=*/false, /*move=*/false});
}
