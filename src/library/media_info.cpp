#include "library/media_info.h"

#include <algorithm>
#include <string>

#include "foundation/path.h"
#include "library/extension_list.h"
#include "library/media_source.h"
#include "library/metadata_cache.h"
#include "library/source_fields.h"

namespace {

constexpr std::string_view kAudioExtensions[] = {
    ".wav",  ".bwf",  ".w64", ".aif", ".aiff", ".mp3", ".mp2", ".flac", ".wv",  ".ogg",
    ".mogg", ".opus", ".rx2", ".rex", ".rcy",  ".mid", ".tvj", ".caf",  ".caff"};
constexpr std::string_view kVideoExtensions[] = {".wmv",  ".wma", ".mkv", ".m4a", ".aac", ".mpg",
                                                 ".mpeg", ".avi", ".mov", ".qt",  ".m4v", ".mp4"};

bool IsReadable(std::string_view path) {
  const std::string_view extension = FileExtension(path);
  return IsExtensionAmong(extension, kAudioExtensions) ||
         IsExtensionAmong(extension, kVideoExtensions);
}

// A preset is never read, but the user can give it metadata, which lives in the cache.
bool CanHaveMetadata(std::string_view path) {
  return IsReadable(path) || IsExtensionAmong(FileExtension(path), kPresetExtensions);
}

// Projects and presets change with every save, and their metadata hardly ever does.
bool IsCurrent(const MetadataCacheEntry& cached, std::string_view path, uint64_t size,
               int64_t modifiedTime) {
  return (cached.size == size && MediaInfo_FileTimesMatch(cached.modifiedTime, modifiedTime)) ||
         MediaInfo_GetFileKind(path) != MediaFileKind::Media;
}

// None when there is no final answer.
std::optional<RefPtr<MediaInfoRecord>> LookUp(std::string_view path, InfoLookup lookup,
                                              uint64_t size, int64_t modifiedTime) {
  if (!CanHaveMetadata(path)) return RefPtr<MediaInfoRecord>();
  if (lookup != InfoLookup::FileOnly) {
    const MetadataCacheEntry* const cached = MetaCache_FindFile(path);
    if (cached && IsCurrent(*cached, path, size, modifiedTime)) return cached->record;
    // Until the folder's cache is read, a record read from the file would show without the
    // favourites and edits that the cache holds for it.
    if (MetaCache_IsUnread(path)) return std::nullopt;
  }
  if (lookup == InfoLookup::CacheOnly || !IsReadable(path)) return std::nullopt;

  std::optional<RefPtr<MediaInfoRecord>> read = MediaInfo_TryReadFile(path);
  // Stored, a failure would pass for the file's contents until the file changed again.
  if (!read) return std::nullopt;
  RefPtr<MediaInfoRecord> record = std::move(*read);
  const RefPtr<MediaInfoRecord> old = MetaCache_GetRecord(path);
  MediaInfo_CarryFlags(old.get(), record);
  if (lookup == InfoLookup::CacheOrFile) MediaInfo_CarryEdits(old.get(), record);
  // The user data that it carries is still in the cache's file, should this not reach it.
  MetaCache_StoreFileInfo(path, record, size, modifiedTime, CacheChange::Read);
  return record;
}

}  // namespace

RefPtr<MediaInfoRecord> MediaInfo_GetForFile(std::string_view path, InfoLookup lookup,
                                             bool* resolved, uint64_t size, int64_t modifiedTime) {
  if (path.empty()) return nullptr;
  const auto answer = LookUp(path, lookup, size, modifiedTime);
  if (resolved) *resolved = answer.has_value();
  return answer.value_or(nullptr);
}

RefPtr<MediaInfoRecord> MediaInfo_ReadFile(std::string_view path) {
  return MediaInfo_TryReadFile(path).value_or(nullptr);
}

std::optional<RefPtr<MediaInfoRecord>> MediaInfo_TryReadFile(std::string_view path) {
  if (!IsReadable(path)) return nullptr;
  const std::string terminated(path);
  SourcePtr source = MediaInfo_CreateMetadataSource(terminated.c_str());
  if (!source) source = MediaInfo_CreateFileSource(terminated.c_str());
  if (!source) return std::nullopt;
  return MediaInfo_FillFromSource(source.get());
}

bool MediaInfo_ResolveEntry(std::string_view folder, MediaListEntry& entry) {
  if (entry.info || entry.infoResolved || !IsLibraryKind(entry.kind)) return false;
  entry.info = MediaInfo_GetForFile(MediaInfo_EntryFullPath(folder, entry), InfoLookup::CacheOrFile,
                                    &entry.infoResolved, entry.size, entry.modifiedTime);
  return static_cast<bool>(entry.info);
}

bool MediaInfo_RereadEntry(ListedLocation& view, MediaListEntry& entry, const std::string& path,
                           bool keepEdits) {
  std::optional<RefPtr<MediaInfoRecord>> read = MediaInfo_TryReadFile(path);
  if (!read) return false;
  RefPtr<MediaInfoRecord> fresh = std::move(*read);
  MediaInfo_CarryFlags(entry.info.get(), fresh);
  MediaInfo_CarryMeasurements(entry.info.get(), fresh);
  if (keepEdits) MediaInfo_CarryEdits(entry.info.get(), fresh);
  // The cache may not know what the edits were, when it could not read its file.
  MetaCache_NoteChange(path, entry.info.get(), fresh.get());
  view.KeepBaseOf(entry);
  entry.info = std::move(fresh);
  entry.infoResolved = true;
  return true;
}

bool MediaInfo_FileTimesMatch(int64_t a, int64_t b) {
  constexpr uint64_t kHour = 3600;
  const uint64_t apart =
      static_cast<uint64_t>(std::max(a, b)) - static_cast<uint64_t>(std::min(a, b));
  const auto isAbout = [apart](uint64_t shift) { return apart + 1 >= shift && apart <= shift + 1; };
  return isAbout(0) || isAbout(kHour) || isAbout(2 * kHour);
}
