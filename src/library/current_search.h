// The one active search: the filter parsed from the search box, and how it reaches the list.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "library/library_needs.h"
#include "library/scan_mode.h"
#include "library/search_filter.h"
#include "library/searched_texts.h"

// The longest search text, in bytes, that is searched for or kept in the search history.
inline constexpr size_t kMaxSearchBytes = 511;

// Null when no search is active. Change it only through the functions below.
extern std::unique_ptr<const SearchFilter> gSearchTokens;

// While above zero, Search_ClearFilter does nothing.
extern int gSearchUpdateGuard;
// While above zero, the window ignores the search box's notifications.
extern int gSearchComboGuard;

// Makes a non-empty text the current search: refilters the list shortly, or starts a folder search.
void Search_SetFilter(std::string_view text);
// Refills the list after a pause, so that a burst of typing leads to one refill.
void Search_ScheduleRefill();
// Gathers the folder's files into the last-search list and shows that. False when no job started.
bool Search_StartSearchAll(std::string_view folder, ScanModes mode);
// Ends the search and touches neither the search box nor the list.
void Search_DeleteFilter();
// Ends the search and empties the search box, unless the user searches on Enter only.
void Search_ClearFilter();
// Enters the location again and searches it for the box's text; false when there is none.
bool Search_ApplyComboText(LocationRead read);
