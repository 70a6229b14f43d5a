// Asking the user for a line of text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace host {

// Nothing when cancelled. The dialog stays open while the text is longer than `maxBytes`.
std::optional<std::string> AskForText(HWND owner, const char* title, const char* label,
                                      std::string text, size_t maxBytes);

}  // namespace host
