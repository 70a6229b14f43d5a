// Showing the picture that a media file carries in its tags.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// False when the file has no picture or it cannot be extracted.
bool MediaInfo_ShowEmbeddedImage(HWND parent, const std::string& path);

// Copies the described bytes into a new temporary file, which the caller deletes.
std::optional<std::string> MediaInfo_ExtractEmbeddedImage(const std::string& path,
                                                          std::string_view descriptor);
