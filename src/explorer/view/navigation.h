// Moving the view between locations, and keeping the history, the path box, the folder tree and the
// navigation buttons in step with it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "explorer/view/path_history.h"
#include "library/library_needs.h"

// Outlives the window, unlike the items of the path box.
extern PathHistory gPathHistory;
// While above zero, changes of the path box's selection are ignored.
extern int gPathComboGuard;

// `location` is a folder, a database or the display text of a special shortcut. The entry with the
// path `fileName`, unless that is empty, becomes the selection.
void Explorer_GoToPath(std::string_view location, std::string_view fileName, bool selectInTree,
                       LocationRead read = LocationRead::Always);
void Explorer_GoToParent();
// Both also update the buttons.
void Explorer_GoBack();
void Explorer_GoForward();

// Records the location in the history and at the top of the path box.
void Explorer_AddPathToHistory(std::string_view location);
void Explorer_ForgetPath(std::string_view location);

// Gives the back, forward, parent and refresh buttons their images.
void Explorer_UpdateNavButtons(HWND window);

// The selected item, or else the typed text. With the id 0, `window` is the combo box itself.
std::string Explorer_GetComboText(HWND window, int controlId);
