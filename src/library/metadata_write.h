// Writing the user's edits into the media files. The host encodes the tags; this code collects
// them, swaps the new file in and reads it back.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ascii.h"
#include "library/file_changes.h"
#include "library/media_list_entry.h"

// From metadata key to value.
using TagMap = std::map<std::string, std::string, NoCaseLess>;

// Sent even when empty, which removes the picture.
inline constexpr char kPictureFileKey[] = "ID3:APIC_FILE";
inline constexpr char kPictureDescriptionKey[] = "ID3:APIC_DESC";
inline constexpr char kPictureTypeKey[] = "ID3:APIC_TYPE";

// What a source lists a file's picture and its description under, when reading.
inline constexpr std::string_view kPictureReadKeys[] = {"ID3:APIC", "FLACPIC:APIC"};
inline constexpr std::string_view kPictureDescriptionReadKeys[] = {kPictureDescriptionKey,
                                                                   "FLACPIC:APIC_DESC"};

// `extension` includes its dot.
bool MetaWrite_IsWritableType(std::string_view extension);
bool MetaWrite_IsMp3File(std::string_view extension);
bool MetaWrite_IsFieldEditable(MetadataField field, MediaFileKind kind);

// The entry's edited fields and the values entered in custom columns, as the host takes them.
TagMap MetaWrite_CollectTags(const MediaListEntry& entry);
// Key, value, key, value, ..., null; pointing into `tags`. Empty values are left out.
std::vector<const char*> MetaWrite_BuildTagList(const TagMap& tags);

// Writes the entry's edits, refreshes the entry and the folder's cache from the file, and adds it
// to `changed`, or appends a line to `errors`. Hand `changed` to MediaDB_SaveCachedChanges
// afterwards, which brings the databases up to date.
void MetaWrite_WriteEntry(MediaListEntry& entry, std::string_view folder, ChangedEntries& changed,
                          std::string& errors);

// Writes `tags` into the file, then refreshes the entry and the folder's cache from it.
bool MetaWrite_RewriteFile(MediaListEntry& entry, const std::string& path, const TagMap& tags,
                           std::string& errors);
