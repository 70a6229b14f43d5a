#include "library/listed_location.h"

#include "library/list_path.h"
#include "library/metadata_cache.h"

bool ListedLocation::IsDatabase() const {
  return MediaDB_IsListPath(path);
}

std::string_view ListedLocation::Folder() const {
  return IsDatabase() ? std::string_view() : path.View();
}

std::string ListedLocation::FullPathOf(const MediaListEntry& entry) const {
  return MediaInfo_EntryFullPath(Folder(), entry);
}

MediaInfoRecord& ListedLocation::RecordToChange(MediaListEntry& entry) {
  KeepBaseOf(entry);
  return MediaInfo_OwnRecord(entry.info);
}

// A folder's cache that could not read its file knows no version of its own to tell the change
// from, so it is given the view's. Not a database's: its files lie in many folders, whose caches
// the changes of a selection would load and close over and over.
void ListedLocation::KeepBaseOf(MediaListEntry& entry) {
  bases.Keep(entry);
  if (!IsDatabase()) {
    MetaCache_KeepVersionBefore(FullPathOf(entry), entry.info, entry.size, entry.modifiedTime);
  }
}
