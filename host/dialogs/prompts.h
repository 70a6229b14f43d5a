// Asking the user for a line of text.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace host {

// Stands in for the person at the prompts, as tests do. An answer of nothing cancels.
struct PromptAnswerer {
  std::function<std::optional<std::string>(const char* title, const char* label,
                                           const std::string& text)>
      text;
  std::function<std::optional<std::string>(const char* title, const char* initialFolder)> folder;
};

// From now on no prompt is shown; an empty answerer shows them again.
void AnswerPromptsWith(PromptAnswerer answerer);

// Nothing when cancelled. The dialog stays open while the text is longer than `maxBytes`.
std::optional<std::string> AskForText(HWND owner, const char* title, const char* label,
                                      std::string text, size_t maxBytes);

}  // namespace host
