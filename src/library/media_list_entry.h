// One row of a folder listing, a database or a search result. Lists share entries by reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ref_ptr.h"
#include "foundation/string.h"
#include "library/file_kind.h"
#include "library/media_info_record.h"

struct MediaListEntry : RefCounted<MediaListEntry> {
  MediaListEntry() = default;
  // Holds the path without spare room, which matters in a list of half a million.
  MediaListEntry(std::string_view entryPath, MediaFileKind entryKind);

  bool IsFavorite() const { return info && info->IsFavorite(); }
  bool HasImage() const { return info && info->GetField(MetadataField::Image); }
  int32_t FileFlags() const { return info ? info->fileFlags : 0; }

  YVK_String path;  // A bare name in a folder listing, a full path everywhere else.
  uint64_t size = 0;
  int64_t modifiedTime = 0;  // Unix seconds.
  RefPtr<MediaInfoRecord> info;
  MediaFileKind kind = MediaFileKind::Other;
  int randomKey = 0;
  int displayOffset = 0;      // Leading bytes of the path that the list does not show.
  bool infoResolved = false;  // `info` is final: looking the file up would bring nothing new.
  bool tempMark = false;
};

using EntryList = std::vector<RefPtr<MediaListEntry>>;

// `folder` is the listed folder, or empty for an entry that holds a full path.
std::string MediaInfo_EntryFullPath(std::string_view folder, const MediaListEntry& entry);
