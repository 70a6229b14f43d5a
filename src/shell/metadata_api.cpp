#include "shell/metadata_api.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/directory_scanner.h"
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

// The whole path is kept, however long, so that the cache saved later is the file's own folder's.
void RememberFolderOf(const char* path) {
  std::string folder = path;
  Mex_CutAtLastSeparator(folder.data());
  gEnumFolders.emplace(folder.c_str());
}

}  // namespace

char Mex_CutAtLastSeparator(char* text) {
  const size_t cut = std::string_view(text).find_last_of("/\\");
  if (cut == std::string_view::npos) {
    *text = '\0';
    return '\0';
  }
  return std::exchange(text[cut], '\0');
}

int32_t API_EnumMetadataFromCacheOrFile(const char* path, void* context,
                                        MetadataCallback* callback) {
  const bool seriesEnds = !path || !*path;
  if (seriesEnds || gEnumFolders.size() >= kMaxUnsavedFolders) SaveTouchedCaches();
  if (seriesEnds) return 1;
  RememberFolderOf(path);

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
