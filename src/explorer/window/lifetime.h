// Setting a new main window up, and taking it down.
#pragma once

#include <windows.h>

// The first location is not opened here, but by the timer that the shell starts.
void Explorer_OnInitDialog(HWND window);

void Explorer_OnDestroy(HWND window);
