#include "library/metadata_cache.h"

#include <algorithm>
#include <random>
#include <unordered_set>
#include <utility>

#include "foundation/file_lock.h"
#include "foundation/replace_file.h"
#include "host_api/host_functions.h"
#include "library/cache_entry_merge.h"
#include "library/line_files.h"

namespace {

// Beyond this a new entry pushes out one that can be read from its file again.
constexpr size_t kFullCacheEntries = 10000;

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
  if (change == CacheChange::User) NoteStored(name, known, entry);
  if (entry.IsExpendable()) nothingToEvict_ = false;
  content_.entries.insert_or_assign(std::string(name), std::move(entry));
}

void MetadataCache::NoteStored(std::string_view name, MetadataCacheEntries::const_iterator known,
                               const MetadataCacheEntry& entry) {
  if (known != content_.entries.end()) {
    changes_.touched.try_emplace(std::string(name))
        .first->second.Add(RecordParts::Between(known->second.record.get(), entry.record.get()));
    return;
  }
  // Without an earlier version here, the file's version tells what changed, when there is one. A
  // change that the cache cannot measure, as while its file could not be read, counts for all that
  // it holds of the user's; the parts that it leaves alone are the file's.
  if (!HasReadFile() && !changes_.touched.contains(name)) {
    changes_.touched.emplace(std::string(name), RecordParts::HeldAsUserData(entry.record.get()));
  }
}

void MetadataCache::KeepVersionBefore(std::string_view name, MetadataCacheEntry entry) {
  if (!HasReadFile() && !FindEntry(name)) Store(name, std::move(entry), CacheChange::Read);
}

void MetadataCache::SetFlags(std::string_view name, uint64_t size, int64_t modifiedTime,
                             int32_t flags, RefPtr<MediaInfoRecord> known) {
  const MetadataCacheEntry* const cached = FindEntry(name);
  if (!cached && flags == 0 && HasReadFile()) return;

  MetadataCacheEntry entry =
      cached ? *cached : MetadataCacheEntry{size, modifiedTime, std::move(known)};
  if (entry.FileFlags() != flags) MediaInfo_OwnRecord(entry.record).fileFlags = flags;
  // Noted before the store, which would otherwise count all the user data of a record that a cache
  // without its file's version gets for a file it does not know: the flags word is all that
  // changes.
  changes_.touched.try_emplace(std::string(name)).first->second.AddFlags();
  Store(name, std::move(entry));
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
  return base == changes_.bases.end() ? MetaCache_MergeWithoutBase(mine, theirs, parts)
                                      : MetaCache_MergeSince(base->second, mine, theirs, parts);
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
  const UniqueHandle lock = YVK_LockForWritingInTurn(*path);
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
