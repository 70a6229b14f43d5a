#include "library/listed_location.h"

#include "library/list_path.h"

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
  bases.Keep(entry);
  return MediaInfo_OwnRecord(entry.info);
}

void ListedLocation::KeepBaseOf(MediaListEntry& entry) {
  bases.Keep(entry);
}
