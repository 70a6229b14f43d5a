// Making changes to the view's entries last.
#pragma once

#include "library/file_changes.h"
#include "library/listed_location.h"

// Stores the changed entries in their folders' caches too, where MediaDB_SaveCachedChanges expects
// them stored already, and saves as it does. From a database's view, only what the entries'
// records changed since that list had them reaches a cache: the cache may know more of the file,
// such as a favourite set in another database.
void MediaDB_CacheAndSaveChanges(ListedLocation& view, const ChangedEntries& changed);

// For changed entries that their folders' caches hold already. Rewrites the lines of the database
// that the view shows where its entries differ from them: the changed ones, and any that an
// earlier write could not store. A view reloaded meanwhile that still lists these files has the
// changed ones rewritten. In a folder, or in a view that lists them no longer, updates every
// database that lists one of them. Saves the caches.
void MediaDB_SaveCachedChanges(ListedLocation& view, const ChangedEntries& changed);
