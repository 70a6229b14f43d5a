#include "shell/metadata_api.h"

#include <set>
#include <string>

#include "foundation/directory_scanner.h"
#include "foundation/path.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"

namespace {

constexpr size_t kMaxUnsavedFolders = 8;

// The folders whose caches a series of calls has touched and not saved yet.
std::set<std::string> gEnumFolders;

void SaveTouchedCaches() {
  for (const std::string& folder : gEnumFolders) MetaCache_Flush(folder);
  gEnumFolders.clear();
}

}  // namespace

int32_t API_EnumMetadataFromCacheOrFile(const char* path, void* context,
                                        MetadataCallback* callback) {
  const bool seriesEnds = !path || !*path;
  if (seriesEnds || gEnumFolders.size() >= kMaxUnsavedFolders) SaveTouchedCaches();
  if (seriesEnds) return 1;
  gEnumFolders.emplace(FolderPart(path));

  uint64_t size = 0;
  const auto modifiedTime = static_cast<int64_t>(YVK_GetFileSizeAndTime(nullptr, path, &size));
  if (size == 0) return 0;

  const auto record =
      MediaInfo_GetForFile(path, InfoLookup::CacheOrFile, nullptr, size, modifiedTime);
  if (!record || !callback) return 1;
  for (const MetadataField field : kMetadataFields) {
    const char* text = record->GetField(field);
    if (text && *text) callback(context, MetadataKey(field), text);
  }
  return 1;
}
