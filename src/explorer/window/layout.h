// Places the window's controls.
#pragma once

#include <windows.h>

#include "foundation/layout_resizer.h"

// Holds every control of the window. Whoever replaces a control must update its item.
extern LayoutResizer gMainLayout;

// Records the controls where the dialog template put them.
void Explorer_InitLayout();
// The layout pass.
void Explorer_Layout();
// Has the window run the layout pass, as if it had been resized.
void Explorer_RequestLayout();

// Of the whole window, in pixels.
POINT Explorer_MinimumSize();
