// Names that the system keeps, as UTF-8.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// `size` comes back as from the Windows call; when the name does not fit it is the size needed.
bool YVK_GetComputerNameUTF8(char* buffer, DWORD* size);
bool YVK_GetUserNameUTF8(char* buffer, DWORD* size);
// The length of the name in bytes; 0 when the key has none.
int YVK_GetKeyNameTextUTF8(LONG keyData, char* buffer, int size);
// The process's command line behind the program's name; nothing when there is no argument.
std::optional<std::string> YVK_GetCommandLineArgsUTF8();
