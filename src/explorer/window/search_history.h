// The texts that the search box offers, most recent first.
#pragma once

#include <string_view>

void SearchHistory_Load();
// Remembers a search that the user confirmed, and selects it in the box.
void SearchHistory_Add(std::string_view text);
// Writes the most recent texts and empties the history.
void SearchHistory_Save();
