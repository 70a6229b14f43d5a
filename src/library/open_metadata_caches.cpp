#include <algorithm>
#include <list>

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/sha1.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/metadata_cache.h"
#include "library/same_path.h"

namespace {

// The most recently used first.
std::list<MetadataCache> gOpenMetadataCaches;

auto FindOpenCache(std::string_view folder) {
  return std::ranges::find_if(gOpenMetadataCaches, [folder](const MetadataCache& cache) {
    return IsSamePath(cache.Folder(), folder);
  });
}

// A listed folder may end in a separator, as a drive root does; a cache's folder does not.
MetadataCache* OpenCacheOfListedFolder(std::string_view folder) {
  const auto found = FindOpenCache(WithoutTrailingSeparator(folder));
  return found == gOpenMetadataCaches.end() ? nullptr : &*found;
}

// Makes room for one more cache. One that cannot be saved stays open rather than lose the user's
// data, and goes to the front so that the others take their turns; a full disk would fail them
// all, so only one save is tried when it fails.
void CloseLeastRecentlyUsed() {
  auto& caches = gOpenMetadataCaches;
  while (caches.size() >= kMaxOpenCaches) {
    caches.back().Save();
    if (caches.back().CanClose()) {
      caches.pop_back();
      continue;
    }
    caches.splice(caches.begin(), caches, std::prev(caches.end()));
    const auto closable =
        std::ranges::find_if(caches.rbegin(), caches.rend(),
                             [](const MetadataCache& cache) { return cache.CanClose(); });
    if (closable != caches.rend()) caches.erase(std::next(closable).base());
    return;
  }
}

std::string FolderDigest(std::string folder) {
  std::ranges::transform(folder, folder.begin(), CanonicalPathByte);
  YVK_SHA1Hasher hasher;
  hasher.Add(folder);
  std::string digits;
  for (const uint8_t byte : hasher.Result()) digits += Format("%02x", byte);
  return digits;
}

}  // namespace

bool MetaCache_HasCacheFor(std::string_view filePath) {
  return FilePart(filePath).size() < filePath.size();
}

MetadataCache* MetaCache_Open(std::string_view filePath) {
  if (!MetaCache_HasCacheFor(filePath)) return nullptr;
  const std::string_view folder = FolderPart(filePath);

  auto& caches = gOpenMetadataCaches;
  if (const auto found = FindOpenCache(folder); found != caches.end()) {
    caches.splice(caches.begin(), caches, found);
    return &caches.front();
  }
  CloseLeastRecentlyUsed();
  caches.emplace_front(folder).Load();
  return &caches.front();
}
std::optional<std::string> MetaCache_GetFilePath(const MetadataCache& cache, bool create) {
  constexpr size_t kSubfolderDigits = 2;
  if (!GetResourcePath) return std::nullopt;

  const std::string digest = FolderDigest(cache.Folder());
  const std::string root = JoinPath(TextOrEmpty(GetResourcePath()), kMetadataCachesFolder);
  const std::string subfolder = JoinPath(root, digest.substr(0, kSubfolderDigits));
  if (create) {
    YVK_CreateDirectoryUTF8(root.c_str());
    YVK_CreateDirectoryUTF8(subfolder.c_str());
  }
  return JoinPath(subfolder, digest.substr(kSubfolderDigits) + ".MetadataCache");
}

void MetaCache_StoreFileInfo(std::string_view path, RefPtr<MediaInfoRecord> record, uint64_t size,
                             int64_t modifiedTime, CacheChange change) {
  if (MetadataCache* const cache = MetaCache_Open(path)) {
    cache->Store(FilePart(path), {size, modifiedTime, std::move(record)}, change);
  }
}

void MetaCache_SetFileFlags(std::string_view path, uint64_t size, int64_t modifiedTime,
                            int32_t flags, RefPtr<MediaInfoRecord> known) {
  if (MetadataCache* const cache = MetaCache_Open(path)) {
    cache->SetFlags(FilePart(path), size, modifiedTime, flags, std::move(known));
  }
}

const MetadataCacheEntry* MetaCache_FindFile(std::string_view path) {
  MetadataCache* const cache = MetaCache_Open(path);
  if (!cache) return nullptr;
  cache->RetryFailedRead();
  return cache->HasReadFile() ? cache->FindEntry(FilePart(path)) : nullptr;
}

RefPtr<MediaInfoRecord> MetaCache_GetRecord(std::string_view path) {
  const MetadataCacheEntry* const entry = MetaCache_FindFile(path);
  return entry ? entry->record : nullptr;
}

int32_t MetaCache_GetFileFlags(std::string_view path) {
  const MetadataCacheEntry* const entry = MetaCache_FindFile(path);
  return entry ? entry->FileFlags() : 0;
}

bool MetaCache_HoldsUnsaved(std::string_view filePath) {
  if (!MetaCache_HasCacheFor(filePath)) return false;
  const auto found = FindOpenCache(FolderPart(filePath));
  return found != gOpenMetadataCaches.end() && found->IsDirty();
}

bool MetaCache_IsUnread(std::string_view path) {
  const MetadataCache* const cache = MetaCache_Open(path);
  return cache && !cache->HasReadFile();
}

void MetaCache_KeepVersionBefore(std::string_view path, RefPtr<MediaInfoRecord> record,
                                 uint64_t size, int64_t modifiedTime) {
  if (MetadataCache* const cache = MetaCache_Open(path)) {
    cache->KeepVersionBefore(FilePart(path), {size, modifiedTime, std::move(record)});
  }
}

void MetaCache_NoteChange(std::string_view path, const MediaInfoRecord* before,
                          const MediaInfoRecord* after) {
  if (MetadataCache* const cache = MetaCache_Open(path)) {
    cache->NoteChange(FilePart(path), before, after);
  }
}

void MetaCache_MoveFileInfo(std::string_view oldPath, std::string_view newPath) {
  MetadataCache* const cache = MetaCache_Open(oldPath);
  if (const auto entry = cache ? cache->Take(FilePart(oldPath)) : std::nullopt) {
    MetaCache_StoreFileInfo(newPath, entry->record, entry->size, entry->modifiedTime);
  }
}

void MetaCache_PruneMissingFiles(std::string_view folder, std::span<const std::string> names) {
  if (MetadataCache* const cache = OpenCacheOfListedFolder(folder)) {
    cache->ForgetMissing(names);
    cache->Save();
  }
}

void MetaCache_Flush(std::string_view folder) {
  if (MetadataCache* const cache = OpenCacheOfListedFolder(folder)) cache->Save();
}

void MetaCache_SaveAll() {
  for (MetadataCache& cache : gOpenMetadataCaches) cache.Save();
}
