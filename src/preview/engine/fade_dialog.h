// The modal dialog that sets how previews fade in and out. OK saves "autoplay" and "xfade".
#pragma once

#include <windows.h>

// Reads gFadeLength from the settings; the dialog saves it.
void Preview_LoadFadeSetting();

// Ends with 0 for OK and 1 for Cancel.
INT_PTR CALLBACK Preview_FadeSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam);
