// The part of the window's view that the library works on: a location and its entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_stamp.h"
#include "foundation/string.h"
#include "library/list_bases.h"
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

  // An action calls one of these before it changes an entry, so that the databases' lists and a
  // folder's cache take only what the action changed. The record to change in place: one that no
  // other list or cache shares.
  MediaInfoRecord& RecordToChange(MediaListEntry& entry);
  // Before the entry is given another record, or another size and time.
  void KeepBaseOf(MediaListEntry& entry);

  YVK_String path;  // A folder, the name or path of a list file, or "My Computer".
  EntryList entries;
  std::vector<MediaListEntry*> shownEntries;  // Borrowed from `entries`, in row order.
  std::vector<std::string> rootPaths;         // The scanned folders of a database.
  // Of the entries that changed since their lists last took them. Forgotten when the location is
  // read again.
  ListBases bases;
  bool shownValid = false;  // `shownEntries` reflects the current filter.
  // Of the shown list file as last seen: a second rewrite within one second is a change too.
  FileStamp listFileStamp;
};
