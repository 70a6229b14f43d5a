/*
 * Lets the user pick the sampler's start, low and high notes, and moves them to and from the
 * settings. Opening fills three lists from the shared note variables; OK hands the chosen texts to
 * the sampler-notes code, which mends them, and then saves the packed result. Cancel touches
 * neither the notes nor the setting.
 */
#include "preview/insert/assign_note_dialog.h"

#include <string>

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/settings.h"
#include "foundation/utf8_windows.h"
#include "host_api/window_ids.h"
#include "preview/insert/sampler_notes.h"

namespace {

using enum AssignNoteControl;

void FillNoteBox(HWND dialog, AssignNoteControl box, int selectedNote) {
  for (int note = 0; note <= kHighestNote; ++note) {
    // The number comes first, so that Insert_ParseNote takes its digit branch when OK hands this
    // text back.
    const std::string entry = Format("%d  %s", note, Insert_NoteName(note).c_str());
    SendDlgItemMessageA(dialog, Id(box), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  // The note number serves as the list index, which holds only while the box keeps its entries in
  // the order they were added.
  SendDlgItemMessageA(dialog, Id(box), CB_SETCURSEL, selectedNote, 0);
}

void Show(HWND dialog) {
  FillNoteBox(dialog, Start, gMidiSamplerNote);
  FillNoteBox(dialog, Low, gMidiSamplerLow);
  FillNoteBox(dialog, High, gMidiSamplerHigh);
  YVK_SetDlgItemTextUTF8(
      dialog, Id(Hint),
      YVK_LocalizeText("The assigned note will be incremented on each use, resetting to the low "
                       "note after the high note is assigned."));
}

void OnCommand(HWND dialog, int id) {
  if (id == IDOK) {
    Insert_SetSamplerNotes(DlgItemText(dialog, Id(Start)), DlgItemText(dialog, Id(Low)),
                           DlgItemText(dialog, Id(High)));
    Insert_SaveSamplerSetting();
    EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, 0);
  }
}

}  // namespace

INT_PTR CALLBACK Insert_AssignNoteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) Show(dialog);
  if (message == WM_COMMAND) OnCommand(dialog, LOWORD(wParam));
  return message == WM_INITDIALOG;
}

void Insert_LoadSamplerSetting() {
  // The current values are the fallback, so without a stored setting the notes stay as they are.
  Insert_UnpackSamplerSetting(Settings_ReadInt(kSamplerKey, Insert_PackSamplerSetting()));
}

void Insert_SaveSamplerSetting() {
  Settings_WriteInt(kSamplerKey, Insert_PackSamplerSetting());
}
