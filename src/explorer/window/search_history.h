// The texts that the search box offers, most recent first.
#pragma once

#include <string_view>

void SearchHistory_Load();
// Remembers a search that the user confirmed, and selects it in the box.
void SearchHistory_Add(std::string_view text);
// Writes the most recent texts and empties the history. A history that could not be read as the
// window opened is read again first and follows the window's searches; while it still cannot be
// read, nothing is written.
void SearchHistory_Save();
