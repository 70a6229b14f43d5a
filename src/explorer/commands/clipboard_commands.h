// Copying the selected files to the clipboard, and pasting files from it.
#pragma once

void Explorer_CopySelectedFiles();

// Treats the clipboard's files as dropped where the pointer is.
void Explorer_PasteFiles();

// False too when another program keeps the clipboard open.
bool Explorer_ClipboardHasFiles();
