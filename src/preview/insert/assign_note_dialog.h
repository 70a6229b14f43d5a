// The modal dialog that sets the notes given to files loaded into the host's sampler.
#pragma once

#include <windows.h>

// Ends with 1 for OK, having saved the notes, and with 0 for Cancel.
INT_PTR CALLBACK Insert_AssignNoteDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);

// "midisampler": read when the window opens, written by the dialog's OK.
void Insert_LoadSamplerSetting();
void Insert_SaveSamplerSetting();
