// The part of the window's view that the library works on: a location and its entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/string.h"
#include "library/media_list_entry.h"

struct ListedLocation {
  ListedLocation() = default;
  ListedLocation(const ListedLocation&) = default;
  ListedLocation& operator=(const ListedLocation&) = default;
  virtual ~ListedLocation() = default;

  // Whether `entries` are those that a read of the location would give now, as far as can be told
  // without one. Entries that are not may hold what another program has changed since, which a
  // write from them would undo.
  virtual bool HoldsLocationAsItStands() const { return true; }
  // True for the last search's result too.
  bool IsDatabase() const;
  // The folder that the entries' paths are relative to; empty in a database.
  std::string_view Folder() const;
  std::string FullPathOf(const MediaListEntry& entry) const;

  YVK_String path;  // A folder, the name or path of a list file, or "My Computer".
  EntryList entries;
  std::vector<MediaListEntry*> shownEntries;  // Borrowed from `entries`, in row order.
  std::vector<std::string> rootPaths;         // The scanned folders of a database.
  bool shownValid = false;                    // `shownEntries` reflects the current filter.
  // Of the shown list file as last seen, in the system's steps of 100 ns: a second rewrite within
  // one second is a change too.
  uint64_t listFileTime = 0;
};
