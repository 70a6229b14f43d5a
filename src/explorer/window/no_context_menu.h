// Makes a right click on a text field show the window's own menu instead of the field's.
#pragma once

#include <windows.h>

// `control` is an edit control or a combo box, and may be null. False gives it its menu back.
void Explorer_DisableContextMenu(HWND control, bool disable);
