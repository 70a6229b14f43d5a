// How an entry becomes its key in the file list's order: bytes that, compared as unsigned numbers
// from the first, order the entries as the list shows them. So numbers and times are read once per
// entry, not once per comparison.
//
// A key is made of these parts, each of which counts only where those before it are equal:
//   folders and drives first, unless that is switched off;
//   favourites next, when asked;
//   in a column of metadata, the entries that have a value there before those that have none;
//   the value in the sort column, by that column's rule;
//   the shown name.
// The last two alone turn round when the order descends.
#pragma once

#include <span>

#include "explorer/view/entry_sort.h"
#include "explorer/view/key_sort.h"
#include "library/media_list_entry.h"

// Adds the key of each entry to `keys`, in the order of `entries`. No key is the beginning of
// another.
void Explorer_AddSortKeys(std::span<MediaListEntry* const> entries, const SortOrder& order,
                          KeySort& keys);
