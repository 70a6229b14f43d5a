/*
 * Makes an entry from its path and kind, and joins a folder to its path on request.
 */
#include "library/media_list_entry.h"

#include "foundation/path.h"

MediaListEntry::MediaListEntry(std::string_view entryPath, MediaFileKind entryKind)
    : path(YVK_String::Tight(entryPath)), kind(entryKind) {}

std::string MediaInfo_EntryFullPath(std::string_view folder, const MediaListEntry& entry) {
  return JoinPath(folder, entry.path);
}
