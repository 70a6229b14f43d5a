// Making changes to the view's entries last.
#pragma once

#include "library/file_changes.h"
#include "library/listed_location.h"

// Does MediaDB_SaveChangedEntries, and stores the entries in their folders' caches. From a
// database's view, only what the entries' records changed since that list had them reaches a
// cache: the cache may know more of the file, such as a favourite set in another database.
void MediaDB_StoreChangedEntries(ListedLocation& view, const ChangedEntries& changed);

// Rewrites the lines of the database that the view shows where its entries differ from them: the
// changed ones, and any that an earlier write could not store. A view reloaded meanwhile that still
// lists these files has the changed ones rewritten. In a folder, or in a view that lists them no
// longer, updates every database that lists one of them.
// Saves the caches.
void MediaDB_SaveChangedEntries(ListedLocation& view, const ChangedEntries& changed);
