/*
 * Carries out mouse and keyboard input on the file list. A double click acts according to the
 * column it hits and falls back to opening the selection, a header click moves, groups or sorts,
 * and typed letters are matched against file names.
 */
#include "explorer/list/list_input.h"

#include <algorithm>
#include <string>

#include "explorer/commands/dispatch.h"
#include "explorer/commands/open_entry.h"
#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/view/entry_sort.h"
#include "explorer/view/explorer_view.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/settings.h"
#include "foundation/wide_text.h"
#include "library/embedded_image.h"
#include "library/marks.h"
#include "library/media_info.h"

namespace {

void FlipFavorite(ExplorerView& view, const RefPtr<MediaListEntry>& entry) {
  MediaInfo_ResolveEntry(view.Folder(), *entry);
  // The exclusive or turns over the favorite bit alone and keeps the other flags. The entry is
  // resolved first, so the flags are read afterwards.
  MediaDB_ToggleFavorites(view, {entry}, entry->FileFlags() ^ MediaInfoRecord::kFavorite);
}

void ShowImage(const ExplorerView& view, const MediaListEntry& entry) {
  if (!entry.info || !entry.info->GetField(MetadataField::Image)) return;
  MediaInfo_ShowEmbeddedImage(gMainWindow, view.FullPathOf(entry));
}

std::string TypedText(const NMLVFINDITEMA& request) {
  // The request has one layout for both versions, and only the notification code tells whether the
  // text is wide.
  if (request.hdr.code == LVN_ODFINDITEMA) return request.lvfi.psz;
  return Narrow(reinterpret_cast<const wchar_t*>(request.lvfi.psz));
}

}  // namespace

void FileList_OnDoubleClick(ExplorerView& view, int row, int column) {
  // The reference keeps the entry alive while the action runs, even if the list changes under it.
  const RefPtr entry(view.EntryAt(row));
  if (!entry) return Explorer_OpenSelectedEntries();

  if (column == kFavoriteColumn) {
    FlipFavorite(view, entry);
    FileList_RedrawRow(row);
  } else if (column == kMarkColumn) {
    FileOps_ToggleTempMarks(view, {entry}, !entry->tempMark);
    // The image column only counts for media here; for other kinds it goes on to the test for
    // editable columns.
    FileList_RedrawRow(row);
  } else if (FileList_ColumnToField(column) == MetadataField::Image &&
             entry->kind == MediaFileKind::Media) {
    ShowImage(view, *entry);
  } else if (FileList_IsColumnEditable(column, entry->kind)) {
    view.BeginCellEdit(row, column);
  } else {
    Explorer_OpenSelectedEntries();
  }
}

void FileList_OnHeaderClick(ExplorerView& view, int column) {
  // A negative value means that the key is down at this moment.
  if (GetAsyncKeyState(VK_SHIFT) < 0) return view.MoveColumnToFront(column);
  // This column groups instead of sorting, and the stored sort setting is not written.
  if (column == kFavoriteColumn) return Explorer_OnCommand(Command::GroupFavorites);
  Explorer_SortByColumn(column);
  Settings_WriteInt(kSortSettingKey, Explorer_SortSetting());
}

int FileList_FindTypedName(const ExplorerView& view, const NMLVFINDITEMA& request) {
  if (!(request.lvfi.flags & LVFI_STRING) || !request.lvfi.psz) return -1;
  const std::string typed = TypedText(request);
  const int count = view.RowCount();
  const int start = std::clamp(request.iStart, 0, count);
  // With wrapping, the steps run past the end and the remainder brings them back. For 10 rows and
  // a start of 8, steps 8 to 17 visit rows 8, 9 and then 0 to 7. With no rows the loop does not
  // run, so there is no division by zero.
  const int end = (request.lvfi.flags & LVFI_WRAP) ? start + count : count;
  for (int step = start; step < end; ++step) {
    const int row = step % count;
    if (StartsWithNoCase(FilePart(view.EntryAt(row)->path), typed)) return row;
  }
  return -1;
}
