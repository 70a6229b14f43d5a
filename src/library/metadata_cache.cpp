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

const MediaInfoRecord kNoRecord;

RecordVersion VersionOf(const MetadataCacheEntry* entry) {
  return entry ? RecordVersion::Of(entry->record.get()) : kNoEntry;
}

bool IsSameFile(const MetadataCacheEntry& a, const MetadataCacheEntry& b) {
  return a.size == b.size && a.modifiedTime == b.modifiedTime;
}

// Whether the record holds what reading the file gave, beside the user's flags word.
bool KnowsFile(const RefPtr<MediaInfoRecord>& record) {
  return record && !record->FieldBlock(MetadataField::Title, MetadataField::Image).empty();
}

// The merged record goes with the size and time of the side whose reading of the file it holds;
// where it holds what one side has, it is that side's record, which list entries may share.
MetadataCacheEntry EntryOf(RefPtr<MediaInfoRecord> merged, const MetadataCacheEntry& stamped,
                           const MetadataCacheEntry* mine, const MetadataCacheEntry* theirs) {
  for (const MetadataCacheEntry* side : {mine, theirs}) {
    if (side && (side->record ? *side->record : kNoRecord).HasSameContent(*merged)) {
      merged = side->record;
      break;
    }
  }
  return {stamped.size, stamped.modifiedTime, std::move(merged)};
}

std::optional<MetadataCacheEntry> MergedSince(const std::optional<MetadataCacheEntry>& base,
                                              const MetadataCacheEntry* mine,
                                              const MetadataCacheEntry* theirs,
                                              const RecordParts& touched) {
  const std::optional<RefPtr<MediaInfoRecord>> merged = MediaInfo_MergeRecords(
      base ? VersionOf(&*base) : kNoEntry, VersionOf(mine), VersionOf(theirs), touched);
  if (!merged) return std::nullopt;
  const bool readHere = mine && (!theirs || !base || !IsSameFile(*mine, *base));
  return EntryOf(*merged, readHere ? *mine : *theirs, mine, theirs);
}

// Without the file's version that this cache last saw, of another state of the file only what the
// user gave it holds, and what was read here stands.
std::optional<MetadataCacheEntry> MergedWithoutBase(const MetadataCacheEntry* mine,
                                                    const MetadataCacheEntry* theirs,
                                                    const RecordParts& touched) {
  const bool readHere = mine && (!theirs || KnowsFile(mine->record));
  RefPtr<MediaInfoRecord> theirsHeld = theirs ? theirs->record : nullptr;
  if (readHere && theirs && !IsSameFile(*mine, *theirs)) {
    theirsHeld = nullptr;
    MediaInfo_CarryUserData(theirs->record.get(), theirsHeld);
  }
  const std::optional<RefPtr<MediaInfoRecord>> merged =
      MediaInfo_MergeRecords(std::nullopt, VersionOf(mine),
                             theirs ? RecordVersion::Of(theirsHeld.get()) : kNoEntry, touched);
  if (!merged) return std::nullopt;
  return EntryOf(*merged, readHere ? *mine : *theirs, mine, theirs);
}

}  // namespace

const MetadataCacheEntry* MetadataCache::FindEntry(std::string_view name) const {
  const auto found = content_.entries.find(name);
  return found == content_.entries.end() ? nullptr : &found->second;
}

void MetadataCache::RetryFailedRead() {
  if (HasReadFile() || !ProjectCreateFileRead) return;
  if (const std::optional<std::string> path = MetaCache_GetFilePath(*this, false))
    TakeInFile(*path);
}

void MetadataCache::Store(std::string_view name, MetadataCacheEntry entry, CacheChange change) {
  changes_.byTheUser = changes_.byTheUser || change == CacheChange::User;
  const auto known = content_.entries.find(name);
  if (content_.entries.size() > kFullCacheEntries && known == content_.entries.end()) MakeRoom();
  Changing(name);
  // Without an earlier version here, the file's version or the save's rules tell what changed.
  if (change == CacheChange::User && known != content_.entries.end()) {
    changes_.touched.try_emplace(std::string(name))
        .first->second.Add(RecordParts::Between(known->second.record.get(), entry.record.get()));
  }
  if (entry.IsExpendable()) nothingToEvict_ = false;
  content_.entries.insert_or_assign(std::string(name), std::move(entry));
}

void MetadataCache::SetFlags(std::string_view name, uint64_t size, int64_t modifiedTime,
                             int32_t flags) {
  const MetadataCacheEntry* const known = FindEntry(name);
  if (!known && flags == 0 && HasReadFile()) return;

  MetadataCacheEntry entry = known ? *known : MetadataCacheEntry{size, modifiedTime, nullptr};
  if (entry.FileFlags() != flags) MediaInfo_OwnRecord(entry.record).fileFlags = flags;
  Store(name, std::move(entry));
  changes_.touched.try_emplace(std::string(name)).first->second.AddFlags();
}

void MetadataCache::NoteChange(std::string_view name, const MediaInfoRecord* before,
                               const MediaInfoRecord* after) {
  changes_.touched.try_emplace(std::string(name))
      .first->second.Add(RecordParts::Between(before, after));
}

std::optional<MetadataCacheEntry> MetadataCache::Take(std::string_view name) {
  RetryFailedRead();
  const auto found = content_.entries.find(name);
  if (found == content_.entries.end()) return std::nullopt;
  changes_.byTheUser = true;
  Changing(name);
  // A move takes away all that the record held; what the file holds beside it stays.
  changes_.touched.try_emplace(found->first)
      .first->second.Add(RecordParts::Between(found->second.record.get(), nullptr));
  return std::move(content_.entries.extract(found).mapped());
}

void MetadataCache::ForgetMissing(std::span<const std::string> names) {
  const std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> listed(names.begin(),
                                                                             names.end());
  std::erase_if(content_.entries, [&](const auto& entry) {
    const bool forgotten = entry.second.IsExpendable() && !listed.contains(entry.first);
    if (forgotten) Changing(entry.first);
    return forgotten;
  });
}

void MetadataCache::Changing(std::string_view name) {
  if (changes_.names.contains(name)) return;
  changes_.names.emplace(name);
  if (!HasReadFile()) return;
  const MetadataCacheEntry* const known = FindEntry(name);
  changes_.bases.emplace(std::string(name), known ? std::optional(*known) : std::nullopt);
}

std::optional<MetadataCacheEntry> MetadataCache::Merged(const std::string& name,
                                                        const MetadataCacheEntry* theirs) const {
  static const RecordParts kUntouched;
  const auto touched = changes_.touched.find(name);
  const RecordParts& parts = touched == changes_.touched.end() ? kUntouched : touched->second;
  const MetadataCacheEntry* const mine = FindEntry(name);
  const auto base = changes_.bases.find(name);
  return base == changes_.bases.end() ? MergedWithoutBase(mine, theirs, parts)
                                      : MergedSince(base->second, mine, theirs, parts);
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
  Changing(victim->first);
  content_.entries.erase(victim);
}

void MetadataCache::Load() {
  const std::optional<std::string> path = MetaCache_GetFilePath(*this, false);
  if (!path || !ProjectCreateFileRead) return;
  CacheFile file = ReadCacheFile(*path);
  content_ = std::move(file.content);
  if (file.whole) {
    Matches(file.stamp);
  } else {
    standing_ = Standing::Unread;
  }
}

void MetadataCache::Save() {
  if (!IsDirty()) return;
  const bool hasFiles = ProjectCreateFileRead && ProjectCreateFileWrite;
  const std::optional<std::string> path =
      hasFiles ? MetaCache_GetFilePath(*this, true) : std::nullopt;
  if (!path) {
    // Without the host's files a cache lives in memory only; no later save would do better.
    changes_ = {};
    return;
  }
  // A save that gave up at once would lose its changes when it is the last, as the module ends.
  const UniqueHandle lock = YVK_LockForWriting(*path, kWaitForAnotherSaveMs);
  if (!lock || !TakeInFile(*path)) return;
  Write(*path);
}

bool MetadataCache::TakeInFile(const std::string& path) {
  const std::optional<FileStamp> now = FileStampOf(path);
  if (standing_ == Standing::Stamped && now == fileSeen_) return true;
  CacheFile file = ReadCacheFile(path);
  if (!file.whole) return false;
  // What the file holds now is the base of the next merge.
  Bases seen;
  // Of a file that is gone, memory holds all there is.
  if (file.missing) {
    for (const std::string& name : changes_.names) seen.emplace(name, std::nullopt);
    Rebase(std::move(seen), file.stamp);
    return true;
  }
  for (const std::string& name : changes_.names) {
    const auto theirs = file.content.entries.find(name);
    const bool held = theirs != file.content.entries.end();
    std::optional<MetadataCacheEntry> merged = Merged(name, held ? &theirs->second : nullptr);
    seen.emplace(name, held ? std::optional(theirs->second) : std::nullopt);
    if (merged) {
      file.content.entries.insert_or_assign(name, std::move(*merged));
    } else if (held) {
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
  Rebase(std::move(seen), file.stamp);
  nothingToEvict_ = false;
  return true;
}

void MetadataCache::Matches(const std::optional<FileStamp>& stamp) {
  standing_ = stamp ? Standing::Stamped : Standing::Unstamped;
  fileSeen_ = stamp.value_or(FileStamp{});
}

void MetadataCache::Rebase(Bases seen, const std::optional<FileStamp>& stamp) {
  changes_.bases = std::move(seen);
  changes_.touched.clear();
  Matches(stamp);
}

void MetadataCache::Write(const std::string& path) {
  const auto writeLines = [this](LineWriter& writer) {
    MetaCache_WriteLines(writer, folder_, content_);
    return true;
  };
  // The swap keeps what tells this state of the file, and taken before it, the stamp cannot be
  // another process's that replaced the file just after.
  std::optional<FileStamp> written;
  const auto takeStamp = [&written](const std::string& newFile) { written = FileStampOf(newFile); };
  if (!ReplaceLineFile(path, FileReplacement::kDefaultSuffix, writeLines, takeStamp)) return;
  Matches(written);
  changes_ = {};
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
  if (MetadataCache* const cache = MetaCache_Open(path)) {
    cache->SetFlags(FilePart(path), size, modifiedTime, flags);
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

bool MetaCache_IsUnread(std::string_view path) {
  const MetadataCache* const cache = MetaCache_Open(path);
  return cache && !cache->HasReadFile();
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
