// Which searches are worth offering again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Puts `text` first, in place of the texts that it only shortens or extends by a few letters.
// False, changing nothing, for a text that is too short to remember.
bool Explorer_RememberSearch(std::vector<std::string>& searches, std::string_view text);
