/*
 * Carries the selection between the preview, which holds fractions of the file, and two text
 * fields, which show times or beats. Writing the fields and restarting the preview both raise
 * gSelFieldsGuard, and Peaks_UpdateSelectionFields does nothing while it is raised, so neither can
 * set off another rewrite.
 */
#include "preview/peaks/selection_fields.h"

#include <string>

#include "foundation/module_window.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_windows.h"
#include "library/file_kind.h"
#include "library/time_text.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/peaks/peaks_view.h"

namespace {

double ShownLength() {
  if (Preview_HasSource()) return Preview_FileLength();
  const bool showsItem = MediaInfo_IsAutomationItemFile(gFocusedEntryPath);
  return showsItem ? Preview_AutomationItemSeconds(gAutoItemLength) : 0.0;
}

TimeMode FieldMode() {
  return Preview_IsBeatBased() ? TimeMode::Beats : TimeMode::Time;
}

std::string FieldText(double seconds) {
  return MediaInfo_FormatLength(seconds, FieldMode(), gPreviewTempo);
}

double ReadField(HWND window, Control field) {
  return MediaInfo_ParseTimeText(DlgItemText(window, Id(field)), FieldMode(), gPreviewTempo);
}

void WriteFields(HWND window, const std::string& start, const std::string& end) {
  // Setting an edit control's text notifies its parent before the call returns, so the guard has
  // to span both writes.
  const ScopedCount guard(gSelFieldsGuard);
  YVK_SetDlgItemTextUTF8(window, Id(Control::SelectionStart), start.c_str());
  YVK_SetDlgItemTextUTF8(window, Id(Control::SelectionEnd), end.c_str());
}

// Under the guard, so that the start does not rewrite a field in which the user is still typing.
void RestartAtSelection() {
  const ScopedCount guard(gSelFieldsGuard);
  Preview_Seek(0.0);
  Peaks_Invalidate(MainControl(Control::Peaks));
}

}  // namespace

void Peaks_UpdateSelectionFields(HWND window) {
  if (gSelFieldsGuard > 0) return;
  const FractionRange selection = Preview_ViewSelection();
  const FractionRange shown = Preview_SelectionIsNonEmpty(selection) ? selection : kWholeFile;
  // A selection of 0.25 to 0.5 in a file of 8 seconds shows as 2 and 4 seconds. A length of zero
  // still gives text; a negative one empties the fields.
  if (const double length = ShownLength(); length >= 0.0) {
    WriteFields(window, FieldText(shown.start * length), FieldText(shown.end * length));
  } else {
    Peaks_EmptySelectionFields(window);
  }
  Peaks_Invalidate(GetDlgItem(window, Id(Control::Peaks)));
}

void Peaks_ApplySelectionFields(HWND window) {
  const FractionRange typed =
      Selection_FromTimes(ReadField(window, Control::SelectionStart),
                          ReadField(window, Control::SelectionEnd), ShownLength());
  // Compared before the new selection is stored, or the two would no longer differ and the preview
  // would not restart.
  const bool changed = typed != Preview_PlaySelection();
  Preview_SetSelection(typed);
  if (changed) RestartAtSelection();
}

void Peaks_ClearSelection(HWND window) {
  // Asked before the selection is dropped, since afterwards the answer would be lost.
  const bool hadSelection = Preview_HasPlaySelection();
  Preview_SetSelection(kNoSelection);
  if (hadSelection) RestartAtSelection();
  // The guard taken by the restart has been released by now, so this call can write the fields.
  Peaks_UpdateSelectionFields(window);
}

void Peaks_EmptySelectionFields(HWND window) {
  WriteFields(window, "", "");
}
