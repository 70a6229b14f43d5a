/*
 * Answers the list's questions while it paints, finding the entry by row number each time and
 * coping with a row that has none. Texts and icons are supplied in one call, whereas colouring
 * takes two stages. The row stage stores the theme's text colour in a shared variable and asks to
 * be called for the cells; the cell stage then uses either the edited colour or the stored one.
 */
#include "explorer/list/list_display.h"

#include <string>

#include "explorer/dialogs/date_format.h"
#include "explorer/list/cell_text.h"
#include "explorer/list/cell_value.h"
#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/list/list_setup.h"
#include "explorer/list/volume_labels.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/location_paths.h"
#include "explorer/view/shown_entries.h"
#include "foundation/path.h"
#include "foundation/utf8.h"
#include "foundation/utf8_controls.h"
#include "host_api/host_functions.h"

namespace {

// The theme's text colour for the row being drawn, to go back to after an edited cell.
COLORREF gEditedRowTextColor = 0;

std::string DriveName(std::string_view root) {
  std::string name(root);
  const std::string_view label = Explorer_GetVolumeLabel(root.front());
  return label.empty() ? name : name.append(" [").append(label).append("]");
}

bool HidesExtensions(const ExplorerView& view) {
  // A hidden type column has the width 0, and names then keep their extensions.
  return gDisplayFlags.Has(Display::HideExtension) && view.HasColumns() &&
         FileList_ColumnWidth(kTypeColumn) != 0;
}

std::string NameText(const ExplorerView& view, const MediaListEntry& entry) {
  if (IsDrive(entry.kind) && Explorer_IsDriveRoot(entry.path)) return DriveName(entry.path);
  const std::string_view name = Explorer_ShownName(view, entry);
  // Relies on the order of MediaFileKind: only kinds placed after Other can lose their extension,
  // so moving or adding a kind there changes the names shown.
  const bool hasType = entry.kind > MediaFileKind::Other;
  return std::string(hasType && HidesExtensions(view) ? WithoutExtension(name) : name);
}

std::string CellText(const ExplorerView& view, const MediaListEntry& entry, int column) {
  if (column == kNameColumn) return NameText(view, entry);
  // Without columns there is only the name to show, so other cells are empty.
  if (!view.HasColumns()) return {};
  if (column == kModifiedColumn) return Explorer_FormatFileTime(entry.modifiedTime);
  return FileList_CellText(entry, column);
}

bool FileList_EntryHasEdits(const MediaListEntry& entry) {
  return entry.info && entry.info->HasEdits();
}

// Edited text without a host theme: blue, and pale blue on a selected row.
constexpr COLORREF kEditedText = RGB(0, 0, 0xE0);
constexpr COLORREF kEditedTextSelected = RGB(0xC0, 0xC0, 0xFF);

COLORREF FileList_EditedTextColor(bool selected) {
  // Both the host function and the theme it returns may be null; the constants above serve in
  // either case.
  if (const ColorTheme* theme = GetColorThemeStruct ? GetColorThemeStruct(nullptr) : nullptr) {
    return selected ? theme->editedTextSelected : theme->editedText;
  }
  return selected ? kEditedTextSelected : kEditedText;
}

// Gives no colour for a cell without a value or without an edit, which tells the caller to use the
// row's normal one.
std::optional<COLORREF> FileList_EditedCellColor(const MediaListEntry& entry, int row, int column) {
  const std::optional<CellValue> value = FileList_GetCellValue(entry, column);
  if (!value || !value->edited) return std::nullopt;
  return FileList_EditedTextColor(FileList_IsRowSelected(row));
}

}  // namespace

void FileList_SupplyCell(const ExplorerView& view, NMLVDISPINFOA& request) {
  LVITEMA& item = request.item;
  const MediaListEntry* entry = view.EntryAt(item.iItem);
  if (item.mask & LVIF_IMAGE) {
    // A row without an entry is given the image of Other, which lies past the end of the image
    // list, so no icon is drawn.
    item.iImage = FileList_KindToImage(entry ? entry->kind : MediaFileKind::Other);
  }
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    const std::string text = entry ? CellText(view, *entry, item.iSubItem) : "";
    CopyWholeCharacters(item.pszText, text, item.cchTextMax);
    // Comes last, since it converts the text that was just copied into the buffer.
    YVK_ListViewDispInfoToWide(&request);
  }
}

std::optional<LRESULT> FileList_CustomDraw(const ExplorerView& view, NMLVCUSTOMDRAW& draw) {
  const auto row = static_cast<int>(draw.nmcd.dwItemSpec);
  const MediaListEntry* entry = view.EntryAt(row);
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_ITEMPREPAINT:
      // Rows without edits are left here, so the control does not go on to ask about their cells.
      if (!entry || !FileList_EntryHasEdits(*entry)) return std::nullopt;
      gEditedRowTextColor = draw.clrText;
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      if (!entry || !FileList_EntryHasEdits(*entry)) return std::nullopt;
      // The colour is set for every cell, not just edited ones. Otherwise the cells to the right
      // of an edited one would be drawn in its colour.
      draw.clrText =
          FileList_EditedCellColor(*entry, row, draw.iSubItem).value_or(gEditedRowTextColor);
      return CDRF_DODEFAULT;
    default:
      return std::nullopt;
  }
}
