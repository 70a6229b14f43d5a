// Profile (ini) files with UTF-8 text. Each function takes the parameters of the Windows call it
// is named for.
//
// The file's path alone picks the wide or the ANSI call. Under a plain ASCII path UTF-8 values are
// stored byte for byte, which is how the host, sharing the file, expects them. Each call takes its
// turn with the other processes that call these (profile_turn.h).
#pragma once

#include <windows.h>

#include <string>

// A null value deletes the key, a null key the section.
bool YVK_WritePrivateProfileStringUTF8(const char* section, const char* key, const char* value,
                                       const char* file);
UINT YVK_GetPrivateProfileIntUTF8(const char* section, const char* key, int fallback,
                                  const char* file);
// Returns the bytes before the terminator. A null section or key lists the names, each terminated.
// A value that does not fit is cut by the ANSI call, and reads as empty through the wide one.
DWORD YVK_GetPrivateProfileStringUTF8(const char* section, const char* key, const char* fallback,
                                      char* buffer, DWORD size, const char* file);
bool YVK_GetPrivateProfileStructUTF8(const char* section, const char* key, void* data, UINT size,
                                     const char* file);

// One value of at most `maxBytes` bytes.
std::string ProfileText(const char* section, const char* key, const char* fallback,
                        const char* file, DWORD maxBytes);
