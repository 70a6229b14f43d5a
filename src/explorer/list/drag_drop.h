// Dragging rows of the file list out, and files dropped or pasted onto the list or the tree.
#pragma once

#include <windows.h>

#include <shellapi.h>

enum class DragState {
  None,
  Move,       // Files are over the window with Alt held.
  Copy,       // Files are over the window.
  JustEnded,  // A drag from the list has ended; its files must not land in their own list.
};
extern DragState gDragState;

// Files are being dragged over the window: sets `gDragState` to `Move` or `Copy`, shows that
// state's cursor and starts `Timer::DragWatchdog` over.
void Explorer_ShowDragOver(bool altHeld);

// Sets `gDragState` to `None` and stops the watchdog.
void Explorer_ResetDragState();

// LVN_BEGINDRAG: runs the host's drag loop with the selected files and folders.
void FileList_BeginDrag();

// WM_DROPFILES. Releases the handle.
void FileList_OnDropFiles(HDROP drop);

// The paste command's message. The handle stays with the sender.
void FileList_OnPasteFiles(HDROP drop);
