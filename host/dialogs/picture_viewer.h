// A modal window that shows a picture, with its size and description beneath it.
#pragma once

#include <windows.h>

namespace host {

// Shows a picture file, in any format that Windows decodes, until the user closes it.
void ShowPicture(HWND owner, const char* path, const char* description);

}  // namespace host
