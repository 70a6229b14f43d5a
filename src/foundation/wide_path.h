// Which paths need the wide Windows calls, and the prefix that lifts their length limit.
#pragma once

// The room behind its terminator that YVK_ApplyLongPathPrefix may need in a path.
inline constexpr int kLongPathPrefixRoom = 6;

// True for valid UTF-8 with a multi-byte character, and for any path of 256 bytes or more.
bool YVK_PathNeedsWide(const char* path);
// The file reader's and writer's rule, which is content with one plausible multi-byte character.
bool YVK_FileIO_NeedsWidePath(const char* path);

// Gives an absolute path of 256 characters or more its "\\?\" or "\\?\UNC\" form, in place.
void YVK_ApplyLongPathPrefix(wchar_t* path);
