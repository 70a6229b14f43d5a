// Which entries of a location become rows, and under what name, by the user's options.
#pragma once

#include <string_view>

#include "library/listed_location.h"
#include "library/search_filter.h"

// Fills `shownEntries` from `entries`, in their order, and notes in each where its shown name
// begins. A null filter matches everything.
void Explorer_FilterEntries(ListedLocation& view, const SearchFilter* filter);

// The end of the entry's path that the list shows. Only databases and searches leave anything out.
std::string_view Explorer_ShownName(const ListedLocation& view, const MediaListEntry& entry);
// Notes in each shown entry where that name begins, for sorting: after a change of the display.
void Explorer_SetDisplayOffsets(ListedLocation& view);
