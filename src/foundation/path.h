// Taking UTF-8 paths apart and putting them together. Both '\' and '/' separate; nothing here
// touches the file system. Views and pointers in results point into the argument.
#pragma once

#include <string>
#include <string_view>

class YVK_String;

inline constexpr std::string_view kPathSeparators = "\\/";

constexpr bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// "C:\a\b.wav" gives "b.wav"; a path without a separator is all file part.
std::string_view FilePart(std::string_view path);
// "C:\a\b.wav" gives "C:\a"; empty for a path without a separator.
std::string_view FolderPart(std::string_view path);
// "C:\a\b.wav" gives ".wav"; empty when the file part has no dot.
std::string_view FileExtension(std::string_view path);
// "C:\a\b.wav" gives "C:\a\b".
std::string_view WithoutExtension(std::string_view path);
// "C:\a\" gives "C:\a". Only one separator is dropped.
std::string_view WithoutTrailingSeparator(std::string_view path);
// "C:\a\b.wav" gives "C:\", "\\server\share\a" gives "\\server\share\": the drive or share with its
// separator. Empty for any other path.
std::string_view DriveRoot(std::string_view path);
// The folder, a backslash unless the folder is empty or ends in a separator, and the name.
std::string JoinPath(std::string_view folder, std::string_view name);

// Whether joining `name` to a folder gives something directly in that folder: it is not empty, "."
// or "..", and holds no separator and no colon.
constexpr bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string_view::npos;
}

// FilePart and FileExtension for terminated text.
const char* YVK_GetFilePart(const char* path);
const char* YVK_GetFileExtension(const char* path);

// Stores folder, '\' and name in `output` and returns its text; unlike JoinPath it always inserts
// the backslash. Without a folder or an output it returns `name` and writes nothing.
const char* YVK_JoinPath(const char* folder, const char* name, YVK_String* output);

// Turns '/' into '\' and, in a path with a drive letter, folds runs of backslashes into one.
std::string FixPathSeparators(std::string_view path);
void YVK_FixPathSeparators(char* path);

// Overwrites the last separator with a terminator and returns that separator, so the file name
// follows as the next text. Without a separator the path becomes empty and the result is 0.
char YVK_RemoveFilePart(char* path);
