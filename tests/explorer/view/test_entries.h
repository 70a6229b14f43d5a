// Builds list entries for the tests of the view and the file list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/media_list_entry.h"

inline RefPtr<MediaListEntry> Entry(std::string_view path,
                                    MediaFileKind kind = MediaFileKind::Media) {
  return MakeRef<MediaListEntry>(path, kind);
}

inline RefPtr<MediaListEntry> Entry(std::string_view path, MetadataField field,
                                    std::string_view text, bool edited = false) {
  RefPtr<MediaListEntry> entry = Entry(path);
  MediaInfo_EnsureRecord(entry->info).SetField(field, text, edited);
  return entry;
}

// The paths, joined by "|".
inline std::string Paths(const std::vector<MediaListEntry*>& entries) {
  std::string paths;
  for (const MediaListEntry* entry : entries) {
    paths.append(paths.empty() ? "" : "|").append(entry->path.View());
  }
  return paths;
}
