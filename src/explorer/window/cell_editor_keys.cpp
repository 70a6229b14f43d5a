/*
 * Decides whether a keyboard message to the open cell editor is handled here, goes to the host or
 * goes to the control. Tab, Return, Escape and the arrows end the edit through LeaveCell, which
 * commits unless the key is Escape and then looks for the next cell to open. The search starts
 * from the cell that was being edited.
 */
#include "explorer/window/cell_editor_keys.h"

#include "explorer/list/cell_editor.h"
#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/cell_moves.h"
#include "explorer/window/key_message.h"

namespace {

struct Cell {
  int row;
  int column;
};

// False also for a row without an entry, so a search may try such rows.
bool IsEditable(Cell cell) {
  const MediaListEntry* entry = gExplorerView.EntryAt(cell.row);
  return entry && FileList_IsColumnEditable(cell.column, entry->kind);
}

std::optional<Cell> NextInColumn(Cell from, int step) {
  const auto row = CellEdit_NextRow(from.row, step, gExplorerView.RowCount(), [&](int at) {
    return IsEditable({at, from.column});
  });
  return row ? std::optional(Cell{*row, from.column}) : std::nullopt;
}

std::optional<Cell> NextInRow(Cell from, int step) {
  const auto column = CellEdit_NextColumn(from.column, step, FileList_ColumnOrder(), [&](int at) {
    // A column of width 0 is stepped over, as an editor there could not be seen.
    return FileList_ColumnWidth(at) > 0 && IsEditable({from.row, at});
  });
  return column ? std::optional(Cell{from.row, *column}) : std::nullopt;
}

std::optional<Cell> NextCell(Cell from, WPARAM key) {
  if (!gExplorerView.EntryAt(from.row)) return std::nullopt;
  switch (key) {
    case VK_UP:
      return NextInColumn(from, -1);
    case VK_DOWN:
      return NextInColumn(from, 1);
    case VK_LEFT:
      return NextInRow(from, -1);
    case VK_RIGHT:
      return NextInRow(from, 1);
    case VK_TAB:
      return NextInRow(from, TabStep());
    default:
      return std::nullopt;
  }
}

void LeaveCell(WPARAM key) {
  if (!FileList_Window()) return;
  // Copied before the edit ends, so that the move does not depend on what ending it does to these
  // globals.
  const Cell edited{gCellEditItem, gCellEditColumn};
  gExplorerView.EndCellEdit(/*commit=*/key != VK_ESCAPE);
  // These only end the edit; the others move on to the next cell.
  if (key == VK_RETURN || key == VK_ESCAPE) return;

  // At the outermost column the search gives back that same column without testing it, so the cell
  // is tested again here.
  if (const auto next = NextCell(edited, key); next && IsEditable(*next)) {
    FileList_EnsureVisible(next->row);
    gExplorerView.BeginCellEdit(next->row, next->column);
  }
  if (!gCellEditWindow) SetFocus(FileList_Window());
}

// True when the key is the editor's, whether it goes down or comes up.
bool HandleKey(const MSG& message) {
  const bool down = message.message == WM_KEYDOWN;
  if (!down && message.message != WM_KEYUP) return false;
  const WPARAM key = message.wParam;

  if (IsKeyHeld(VK_CONTROL) && key == 'A') {
    if (down) SendMessageA(gCellEditWindow, EM_SETSEL, 0, -1);
  } else if (IsKeyHeld(VK_CONTROL) && (key == VK_LEFT || key == VK_RIGHT)) {
    // Ctrl with left or right moves by words inside the text. This test must come before the one
    // for arrow keys, which would leave the cell.
    SendMessageA(gCellEditWindow, message.message, key, message.lParam);
  } else if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || IsArrowKey(key)) {
    // The key coming up is claimed too but does nothing, so one press moves one cell.
    if (down) LeaveCell(key);
  } else {
    return false;
  }
  return true;
}

}  // namespace

KeyVerdict CellEdit_FilterKey(const MSG& message) {
  if (HandleKey(message)) return KeyVerdict::Handled;
  return IsControlOrAltHeld() || IsFunctionKey(message) ? KeyVerdict::ToHost
                                                        : KeyVerdict::ToControl;
}
