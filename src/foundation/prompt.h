// Asking the user for a line of text, through the host's dialog.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// None when the user cancels or the host cannot ask. The answer may be empty. It may take
// `maxBytes` bytes, or as many as `initial` has: confirming a text unchanged never cuts it.
std::optional<std::string> PromptForText(HWND owner, const char* title, const char* label,
                                         std::string_view initial, std::size_t maxBytes);

// The same under the label "Name:". `title` is localised here.
std::optional<std::string> PromptForName(HWND owner, const char* title, std::string_view initial,
                                         std::size_t maxBytes);
