// The per-folder caches that spare reading a file's metadata again, and that hold the favourites
// and edits of files outside any database. The most recently used ones stay open.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "foundation/file_stamp.h"
#include "library/cache_format.h"
#include "library/media_info_record.h"
#include "library/record_merge.h"

// What a stored entry holds: a change of the user's, or what was read from the file and can be
// read again.
enum class CacheChange { User, Read };

class MetadataCache {
 public:
  explicit MetadataCache(std::string_view folder) : folder_(folder) {}

  const std::string& Folder() const { return folder_; }
  size_t EntryCount() const { return content_.entries.size(); }
  // Holds changes that its file does not.
  bool IsDirty() const { return !changes_.names.empty(); }
  // Holds no change of the user's that its file does not: closed, it would lose nothing that
  // reading the media files again does not bring back.
  bool CanClose() const { return !changes_.byTheUser; }
  // Holds all that its file held when it was last read, or knows that there is no file. Until
  // then what it holds of a file is only what changed here.
  bool HasReadFile() const { return standing_ != Standing::Unread; }

  const MetadataCacheEntry* FindEntry(std::string_view name) const;
  // When the file could not be read whole, reads it again: what it holds for a file may have been
  // left out or cut short.
  void RetryFailedRead();
  void Store(std::string_view name, MetadataCacheEntry entry,
             CacheChange change = CacheChange::User);
  // Sets the whole flags word, which the save then takes as the user's even where the file's
  // version holds the same. A file that the cache does not know takes `known` as its record, what
  // the caller knows of the file, for one with nothing but flags would pass for the file's
  // metadata; a word of 0 reaches such a file only while the file's version is unknown.
  void SetFlags(std::string_view name, uint64_t size, int64_t modifiedTime, int32_t flags,
                RefPtr<MediaInfoRecord> known = nullptr);
  // Before the user changes a file's record outside the cache: while the cache has not read its
  // file and does not know the file, it takes the entry as it was, which the stored change is then
  // told from.
  void KeepVersionBefore(std::string_view name, MetadataCacheEntry entry);
  // Notes the parts of a record that a change of the user's set or took away, made before the
  // record reached the cache, for a save that cannot tell them from the file's version.
  void NoteChange(std::string_view name, const MediaInfoRecord* before,
                  const MediaInfoRecord* after);
  // Removes the entry and hands it over, after RetryFailedRead.
  std::optional<MetadataCacheEntry> Take(std::string_view name);
  // Of the files that are not among `names`, forgets those that hold no user data.
  void ForgetMissing(std::span<const std::string> names);

  void Load();
  // Writes the file when something changed. What the file holds that this cache has not seen, as
  // the entries that a read cut short left unread or those that another process saved meanwhile,
  // is taken in first: each changed entry is merged with the file's, field by field, against what
  // the file held for it when this cache last read or wrote it (see MediaInfo_MergeRecords). When
  // the file cannot be read again or written, or while another process saves it, the cache stays
  // dirty and the next call tries again.
  void Save();

 private:
  // How `content_` stands against the cache's file, the changes since aside. A cache that has no
  // file holds all there is.
  enum class Standing {
    // All that the file held in the state that `fileSeen_` tells, when this cache last read or
    // wrote it: a save reads the file again only once it changed.
    Stamped,
    // All that the file held, in a state that could not be told: a save reads it again.
    Unstamped,
    // Only what changed here, for the file could not be read whole: a look-up or a save reads it
    // again first. What changes meanwhile has no base.
    Unread,
  };

  // What changed here since the file was last read or written, for the next save to merge with
  // what the file holds then.
  struct Changes {
    // The files whose entries came, changed or went.
    std::set<std::string, NoCaseLess> names;
    // For each of those that changed while the cache held all its file did: the file's entry
    // then, none when it had none.
    std::map<std::string, std::optional<MetadataCacheEntry>, NoCaseLess> bases;
    // The parts of records that the user's changes touched.
    std::map<std::string, RecordParts, NoCaseLess> touched;
    // Whether any of them is the user's, which reading the media files again would not bring back.
    bool byTheUser = false;
  };
  using Bases = decltype(Changes::bases);

  // Called before the entry changes or goes, while the cache still holds what its file does.
  void Changing(std::string_view name);
  // Notes what a change of the user's that is stored over `known` touched.
  void NoteStored(std::string_view name, MetadataCacheEntries::const_iterator known,
                  const MetadataCacheEntry& entry);
  std::optional<MetadataCacheEntry> Merged(const std::string& name,
                                           const MetadataCacheEntry* theirs) const;
  void MakeRoom();
  // False when the file holds what this cache has not seen and cannot be read now.
  bool TakeInFile(const std::string& path);
  // `content_` holds all that the file held in the state that `stamp` tells, if it is known.
  void Matches(const std::optional<FileStamp>& stamp);
  // The file as it was just read, with what it held for the changed files.
  void Rebase(Bases seen, const std::optional<FileStamp>& stamp);
  void Write(const std::string& path);

  std::string folder_;
  MetadataCacheContent content_;
  Standing standing_ = Standing::Unstamped;
  FileStamp fileSeen_;  // Only while `Stamped`.
  Changes changes_;
  bool nothingToEvict_ = false;  // Spares a vain search at every insertion.
};

// Whether the file has a cache at all: its folder's. A path without a folder has none.
bool MetaCache_HasCacheFor(std::string_view filePath);
// The cache of the file's folder; null for a path without one. Opening another folder's cache may
// close this one, so do not keep the pointer. A cache whose user data could not be saved is never
// closed, so more may be open for a while than are kept otherwise.
MetadataCache* MetaCache_Open(std::string_view filePath);
// How many caches stay open: opening one more closes the least recently used.
inline constexpr size_t kMaxOpenCaches = 20;
// The folder under the host's resource folder that holds the caches, each below a subfolder.
inline constexpr char kMetadataCachesFolder[] = "MetadataCaches";
// Where a cache is kept on disk; `create` makes the folders that lead there.
std::optional<std::string> MetaCache_GetFilePath(const MetadataCache& cache, bool create);

void MetaCache_StoreFileInfo(std::string_view path, RefPtr<MediaInfoRecord> record, uint64_t size,
                             int64_t modifiedTime, CacheChange change = CacheChange::User);
// Size, time and the known record are used only for a file that the cache does not know yet: see
// MetadataCache::SetFlags.
void MetaCache_SetFileFlags(std::string_view path, uint64_t size, int64_t modifiedTime,
                            int32_t flags, RefPtr<MediaInfoRecord> known = nullptr);
// These give whatever is cached for the file, even when the file has changed since; nothing while
// the folder's cache could not read its file, which they try again. The entry is valid until the
// next call that opens or changes a cache.
const MetadataCacheEntry* MetaCache_FindFile(std::string_view path);
RefPtr<MediaInfoRecord> MetaCache_GetRecord(std::string_view path);
int32_t MetaCache_GetFileFlags(std::string_view path);
// Whether the file's folder has a cache open that holds changes its file does not. Opens nothing,
// so it neither closes nor loads another cache: one that is not open holds nothing unsaved, as far
// as this process knows.
bool MetaCache_HoldsUnsaved(std::string_view filePath);
// Whether the folder's cache could not read its file when it was last tried, so that it knows
// nothing of the folder's files: none of them should pass for known meanwhile.
bool MetaCache_IsUnread(std::string_view path);
// See MetadataCache::KeepVersionBefore.
void MetaCache_KeepVersionBefore(std::string_view path, RefPtr<MediaInfoRecord> record,
                                 uint64_t size, int64_t modifiedTime);
// See MetadataCache::NoteChange.
void MetaCache_NoteChange(std::string_view path, const MediaInfoRecord* before,
                          const MediaInfoRecord* after);
// Lets what is known of a file follow it to its new path.
void MetaCache_MoveFileInfo(std::string_view oldPath, std::string_view newPath);

// Forgets the files of an open cache that are not among `names`, and saves it. A file that holds
// user data or measurements is kept, for it may be absent only for a moment, as while a program
// saves it by moving the old one aside. Pass every file name of a listing that succeeded, hidden
// ones too, in any order.
void MetaCache_PruneMissingFiles(std::string_view folder, std::span<const std::string> names);

// These save, but close nothing. An empty `folder` is the folder of a path such as "\\a.wav".
void MetaCache_Flush(std::string_view folder);
void MetaCache_SaveAll();
