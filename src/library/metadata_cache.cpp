#include "library/metadata_cache.h"

#include <algorithm>
#include <list>
#include <random>
#include <unordered_set>
#include <utility>

#include "foundation/file_lock.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/replace_file.h"
#include "foundation/sha1.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/line_files.h"
#include "library/same_path.h"

namespace {

constexpr size_t kMaxOpenCaches = 20;
// Beyond this a new entry pushes out one that can be read from its file again.
constexpr size_t kFullCacheEntries = 10000;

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

struct CacheFile {
  MetadataCacheContent content;
  std::optional<FileStamp> stamp;  // Taken before the reading.
  bool missing = false;
  bool whole = false;  // Read to its end, or known not to be there.
};

// A file is taken for missing only when it neither opens nor shows in its folder.
CacheFile ReadCacheFile(const std::string& path) {
  CacheFile file;
  file.stamp = FileStampOf(path);
  const LineReaderPtr reader = OpenLineFile(path);
  if (!reader) {
    file.missing = file.whole = file.stamp && !file.stamp->exists;
    return file;
  }
  file.content = MetaCache_ReadLines(*reader);
  file.whole = !reader->HasFailed();
  return file;
}

// For an entry that changed while the file could not be read: what the user gave the file comes
// back, and its measurements too while they are of the same file.
void AddUserDataOf(const MetadataCacheEntry& theirs, MetadataCacheEntry& mine) {
  if (!theirs.record) return;
  if (theirs.size == mine.size && theirs.modifiedTime == mine.modifiedTime) {
    MediaInfo_AddUserDataOf(*theirs.record, mine.record);
    return;
  }
  RefPtr<MediaInfoRecord> userData;
  MediaInfo_CarryUserData(theirs.record.get(), userData);
  if (userData) MediaInfo_AddUserDataOf(*userData, mine.record);
}

}  // namespace

const MetadataCacheEntry* MetadataCache::FindEntry(std::string_view name) const {
  const auto found = content_.entries.find(name);
  return found == content_.entries.end() ? nullptr : &found->second;
}

void MetadataCache::RetryFailedRead() {
  if (readWhole_ || readAgain_ || !ProjectCreateFileRead) return;
  readAgain_ = true;
  if (const std::optional<std::string> path = MetaCache_GetFilePath(*this, false))
    TakeInFile(*path);
}

void MetadataCache::Store(std::string_view name, MetadataCacheEntry entry, CacheChange change) {
  holdsUserChanges_ = holdsUserChanges_ || change == CacheChange::User;
  if (content_.entries.size() > kFullCacheEntries && !content_.entries.contains(name)) MakeRoom();
  if (entry.IsExpendable()) nothingToEvict_ = false;
  content_.entries.insert_or_assign(std::string(name), std::move(entry));
  Changed(name);
  if (const auto went = removed_.find(name); went != removed_.end()) removed_.erase(went);
}

std::optional<MetadataCacheEntry> MetadataCache::Take(std::string_view name) {
  RetryFailedRead();
  const auto found = content_.entries.find(name);
  if (found == content_.entries.end()) return std::nullopt;
  holdsUserChanges_ = true;
  Removed(found->first, found->second);
  return std::move(content_.entries.extract(found).mapped());
}

void MetadataCache::ForgetMissing(std::span<const std::string> names) {
  const std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> listed(names.begin(),
                                                                             names.end());
  std::erase_if(content_.entries, [&](const auto& entry) {
    const bool forgotten = entry.second.IsExpendable() && !listed.contains(entry.first);
    if (forgotten) Removed(entry.first, entry.second);
    return forgotten;
  });
}

void MetadataCache::Changed(std::string_view name) {
  if (!changedNames_.contains(name)) changedNames_.emplace(name);
  if (!readWhole_ && !changedUnread_.contains(name)) changedUnread_.emplace(name);
}

void MetadataCache::Removed(const std::string& name, const MetadataCacheEntry& entry) {
  Changed(name);
  removed_.insert_or_assign(name, entry.record);
}

// Only what this process knew of the file goes: what another one gave it meanwhile stays.
bool MetadataCache::WentHere(const std::string& name, const MetadataCacheEntry& theirs) const {
  if (theirs.IsExpendable()) return true;
  const auto went = removed_.find(name);
  return went != removed_.end() && went->second && went->second->HasSameContent(*theirs.record);
}

// The victim is random because a folder is read in order: any fixed choice would push out just what
// the next pass needs.
void MetadataCache::MakeRoom() {
  static std::minstd_rand random;
  if (nothingToEvict_) return;

  const auto isExpendable = [](const auto& entry) { return entry.second.IsExpendable(); };
  const auto start = std::next(content_.entries.begin(), random() % kFullCacheEntries);
  auto victim = std::find_if(start, content_.entries.end(), isExpendable);
  if (victim == content_.entries.end())
    victim = std::ranges::find_if(content_.entries, isExpendable);
  nothingToEvict_ = victim == content_.entries.end();
  if (nothingToEvict_) return;
  Removed(victim->first, victim->second);
  content_.entries.erase(victim);
}

void MetadataCache::Load() {
  const std::optional<std::string> path = MetaCache_GetFilePath(*this, false);
  if (!path || !ProjectCreateFileRead) return;
  CacheFile file = ReadCacheFile(*path);
  content_ = std::move(file.content);
  readWhole_ = file.whole;
  if (file.whole) fileSeen_ = file.stamp;
}

void MetadataCache::Save() {
  if (!IsDirty()) return;
  const bool hasFiles = ProjectCreateFileRead && ProjectCreateFileWrite;
  const std::optional<std::string> path =
      hasFiles ? MetaCache_GetFilePath(*this, true) : std::nullopt;
  if (!path) {
    // Without the host's files a cache lives in memory only; no later save would do better.
    ForgetChanges();
  } else if (
      // A save that gave up at once would lose its changes when it is the last, as the module ends.
      const UniqueHandle lock = YVK_LockForWriting(*path, kWaitForAnotherSaveMs);
      lock && TakeInFile(*path)) {
    Write(*path);
  }
  readAgain_ = false;
}

void MetadataCache::ForgetChanges() {
  changedNames_.clear();
  changedUnread_.clear();
  removed_.clear();
  holdsUserChanges_ = false;
}

bool MetadataCache::TakeInFile(const std::string& path) {
  const std::optional<FileStamp> now = FileStampOf(path);
  if (now && now == fileSeen_) return true;
  CacheFile file = ReadCacheFile(path);
  if (!file.whole) return false;
  readWhole_ = true;
  // Of a file that is gone, memory holds all there is.
  if (file.missing) {
    fileSeen_ = file.stamp;
    changedUnread_.clear();
    return true;
  }

  for (const std::string& name : changedNames_) {
    const auto mine = content_.entries.find(name);
    const auto theirs = file.content.entries.find(name);
    if (mine != content_.entries.end()) {
      if (theirs != file.content.entries.end() && changedUnread_.contains(name))
        AddUserDataOf(theirs->second, mine->second);
      file.content.entries.insert_or_assign(name, mine->second);
    } else if (theirs != file.content.entries.end() && WentHere(name, theirs->second)) {
      file.content.entries.erase(theirs);
    }
  }
  // The records that did not change stay those that list entries share.
  for (auto& [name, entry] : file.content.entries) {
    const auto mine = content_.entries.find(name);
    if (mine == content_.entries.end() || !entry.record || !mine->second.record) continue;
    if (entry.record->HasSameContent(*mine->second.record)) entry.record = mine->second.record;
  }
  content_ = std::move(file.content);
  fileSeen_ = file.stamp;
  changedUnread_.clear();
  nothingToEvict_ = false;
  return true;
}

void MetadataCache::Write(const std::string& path) {
  FileReplacement replacement(path);
  const LineWriterPtr writer = CreateLineFile(replacement.TemporaryPath());
  if (!writer) return;
  MetaCache_WriteLines(*writer, folder_, content_);
  if (!writer->Close()) return;
  // The swap keeps what tells this state of the file, and taken before it, the stamp cannot be
  // another process's that replaced the file just after.
  const std::optional<FileStamp> written = FileStampOf(replacement.TemporaryPath());
  if (!replacement.Commit()) return;
  fileSeen_ = written;
  ForgetChanges();
}

MetadataCache* MetaCache_Open(std::string_view filePath) {
  if (FilePart(filePath).size() == filePath.size()) return nullptr;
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
                            int32_t flags) {
  MetadataCache* const cache = MetaCache_Open(path);
  if (!cache) return;
  const MetadataCacheEntry* const known = cache->FindEntry(FilePart(path));
  if (!known && flags == 0) return;

  MetadataCacheEntry entry = known ? *known : MetadataCacheEntry{size, modifiedTime, nullptr};
  if (entry.FileFlags() != flags) MediaInfo_EnsureRecord(entry.record).fileFlags = flags;
  cache->Store(FilePart(path), std::move(entry));
}

const MetadataCacheEntry* MetaCache_FindFile(std::string_view path) {
  MetadataCache* const cache = MetaCache_Open(path);
  if (!cache) return nullptr;
  cache->RetryFailedRead();
  return cache->FindEntry(FilePart(path));
}

RefPtr<MediaInfoRecord> MetaCache_GetRecord(std::string_view path) {
  const MetadataCacheEntry* const entry = MetaCache_FindFile(path);
  return entry ? entry->record : nullptr;
}

int32_t MetaCache_GetFileFlags(std::string_view path) {
  const MetadataCacheEntry* const entry = MetaCache_FindFile(path);
  return entry ? entry->FileFlags() : 0;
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
