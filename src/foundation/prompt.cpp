/*
 * Lends the host's dialog a buffer that holds the initial text and receives the answer in its
 * place.
 */
#include "foundation/prompt.h"

#include <algorithm>

#include "foundation/localize.h"
#include "host_api/host_functions.h"

std::optional<std::string> PromptForText(HWND owner, const char* title, const char* label,
                                         std::string_view initial, std::size_t maxBytes) {
  std::string buffer(initial);
  // One byte more for the terminator: with `maxBytes` 10 and an initial text of 20 bytes the
  // buffer has 21.
  buffer.resize(std::max(maxBytes, initial.size()) + 1);
  if (!DoRenameDialogEx ||
      !DoRenameDialogEx(owner, title, label, buffer.data(), static_cast<int>(buffer.size()))) {
    return std::nullopt;
  }
  // Going through the pointer ends the result at the terminator, without the buffer's unused tail.
  return buffer.c_str();
}

std::optional<std::string> PromptForName(HWND owner, const char* title, std::string_view initial,
                                         std::size_t maxBytes) {
  return PromptForText(owner, YVK_LocalizeText(title), YVK_LocalizeText("Name:"), initial,
                       maxBytes);
}
