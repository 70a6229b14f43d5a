#include "library/metadata_write.h"

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/path.h"
#include "foundation/replace_file.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/library_needs.h"
#include "library/media_info.h"
#include "library/media_source.h"
#include "library/metadata_cache.h"
#include "library/record_change.h"

namespace {

constexpr char kNotWritable[] =
    "not a file type for which TERVOX is currently able to update metadata";
constexpr char kAlreadyExists[] = "already exists, can't update";
constexpr char kNotOpened[] = "could not be opened";
constexpr char kNotWritten[] = "could not be written (the file may be in use)";

void AddError(std::string& errors, const std::string& path, const char* reason) {
  errors += Format("\r\n%.400s: %s", path.c_str(), YVK_LocalizeText(reason));
}

// The file, and the two beside it through which it is rewritten.
struct RewritePaths {
  explicit RewritePaths(const std::string& path)
      : file(path), fresh(path + "-new"), old(path + "-old") {}

  std::string file;
  std::string fresh;
  std::string old;
};

ReplaceOutcome SwapInNewFile(const RewritePaths& paths) {
  if (!HostBool(file_exists(paths.fresh.c_str()))) return ReplaceOutcome::Failed;
  return SwapInBeside(paths.file, paths.fresh, paths.old);
}

ReplaceOutcome WriteThroughSource(SourcePtr source, const RewritePaths& paths, const TagMap& tags) {
  const std::vector<const char*> list = MetaWrite_BuildTagList(tags);
  const auto result = static_cast<TagWriteResult>(
      source->Request(SourceRequest::WriteTags, RequestInput(paths.fresh.c_str()),
                      RequestInput(list.data()), RequestValue(kKeepOtherTags)));
  source.reset();  // It holds the file open.
  if (result == TagWriteResult::WroteNewFile) return SwapInNewFile(paths);
  return result == TagWriteResult::WroteInPlace ? ReplaceOutcome::Replaced : ReplaceOutcome::Failed;
}

SourcePtr OpenForWriting(const std::string& path) {
  const bool isProject = EqualsNoCase(FileExtension(path), kProjectExtension);
  return isProject ? MediaInfo_CreateMetadataSource(path.c_str())
                   : MediaInfo_CreateFileSource(path.c_str());
}

bool WriteTags(const std::string& path, const TagMap& tags, std::string& errors) {
  const RewritePaths paths(path);
  if (HostBool(file_exists(paths.fresh.c_str()))) {
    AddError(errors, paths.fresh, kAlreadyExists);
    return false;
  }
  SourcePtr source = OpenForWriting(path);
  if (!source) {
    AddError(errors, path, kNotOpened);
    return false;
  }

  Explorer_StopPreviewOf(path);
  SetMediaInstancesOnOffline(path.c_str(), false);
  const ReplaceOutcome outcome = WriteThroughSource(std::move(source), paths, tags);
  SetMediaInstancesOnOffline(path.c_str(), true);
  if (outcome == ReplaceOutcome::Replaced) return true;

  if (outcome == ReplaceOutcome::Failed) YVK_DeleteFileUTF8(paths.fresh.c_str());
  AddError(errors, outcome == ReplaceOutcome::Stranded ? paths.old : path, kNotWritten);
  return false;
}

// What the file now holds loses its mark. What did not reach it stays the user's edit, unless it is
// empty: then the file's own value shows again.
void CarryUnwrittenEdits(const MediaInfoRecord& old, RefPtr<MediaInfoRecord>& fresh) {
  for (const MetadataField field : kMetadataFields) {
    const std::string_view text = old.FieldText(field);
    if (!old.IsFieldEdited(field) || text.empty() || (fresh && fresh->FieldText(field) == text))
      continue;
    MediaInfo_EnsureRecord(fresh).SetField(field, text, true);
  }
  old.ForEachUserValue([&](const UserValue& value) {
    const std::optional<UserValue> read = fresh ? fresh->GetUserField(value.key) : std::nullopt;
    if (!value.flag || value.text.empty() || (read && read->text == value.text)) return;
    MediaInfo_EnsureRecord(fresh).SetUserField(value.key, value.text, true);
  });
}

// The cache may know more of the file than the entry did, such as a favourite set in another
// database's view: it takes only what the rewrite changed.
RefPtr<MediaInfoRecord> ForTheCache(const std::string& path, const MediaInfoRecord* shown,
                                    const RefPtr<MediaInfoRecord>& fresh) {
  const RefPtr<MediaInfoRecord> cached = shown ? MetaCache_GetRecord(path) : nullptr;
  return cached ? MediaInfo_ApplyChange(shown, fresh.get(), *cached) : fresh;
}

void RefreshFromFile(MediaListEntry& entry, const std::string& path) {
  if (const std::optional<FileStatus> status = YVK_StatUTF8(path.c_str())) {
    entry.size = status->size;
    entry.modifiedTime = status->modifiedTime;
  }
  // An entry that was never looked up may still have user data in the cache.
  const RefPtr<MediaInfoRecord> old = entry.info ? entry.info : MetaCache_GetRecord(path);
  std::optional<RefPtr<MediaInfoRecord>> read = MediaInfo_TryReadFile(path);
  // Held by another program just now, the file cannot say what it holds. The tags changed only
  // where the record says so, so the record stays, with the written fields still marked until a
  // later read finds them in the file.
  if (!read) read = old;
  RefPtr<MediaInfoRecord> fresh = std::move(*read);
  if (old && old != fresh) {
    MediaInfo_CarryFlags(old.get(), fresh);
    MediaInfo_CarryMeasurements(old.get(), fresh);
    CarryUnwrittenEdits(*old, fresh);
  }
  const RefPtr<MediaInfoRecord> cached = ForTheCache(path, entry.info.get(), fresh);
  entry.info = std::move(fresh);
  entry.infoResolved = true;
  MetaCache_StoreFileInfo(path, cached, entry.size, entry.modifiedTime);
}

}  // namespace

void MetaWrite_WriteEntry(MediaListEntry& entry, std::string_view folder, ChangedEntries& changed,
                          std::string& errors) {
  if (!entry.info) return;
  const RefPtr<MediaListEntry> held(&entry);
  const std::string path = MediaInfo_EntryFullPath(folder, entry);
  if (!MetaWrite_IsWritableType(FileExtension(path))) {
    AddError(errors, path, kNotWritable);
    return;
  }
  const TagMap tags = MetaWrite_CollectTags(entry);
  if (tags.empty() || !WriteTags(path, tags, errors)) return;
  RefreshFromFile(entry, path);
  changed.insert_or_assign(path, held);
}

bool MetaWrite_RewriteFile(MediaListEntry& entry, const std::string& path, const TagMap& tags,
                           std::string& errors) {
  if (path.empty() || !WriteTags(path, tags, errors)) return false;
  RefreshFromFile(entry, path);
  return true;
}
