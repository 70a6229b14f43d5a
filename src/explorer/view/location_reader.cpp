/*
 * Builds the entry lists that the view shows, and tells whether a folder can be entered at all. A
 * folder's names pass from the scanner through IsHidden to MakeEntry, which adds cached metadata
 * and temp marks for library kinds. A database's entries come ready-made from a scan or a list
 * file and only get their marks here. Pruning the metadata cache is a side effect of listing a
 * folder, so that call does more than read.
 */
#include "explorer/view/location_reader.h"

#include <windows.h>

#include "foundation/directory_scanner.h"
#include "foundation/path.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"

namespace {

bool IsHidden(std::string_view name, const FileStatus& status) {
  // The system attribute hides files but not folders. The test for a leading dot also drops "."
  // and "..".
  const DWORD hiding = FILE_ATTRIBUTE_HIDDEN | (status.IsFolder() ? 0 : FILE_ATTRIBUTE_SYSTEM);
  return name.starts_with('.') || (status.attributes & hiding) != 0;
}

RefPtr<MediaListEntry> MakeEntry(std::string_view folder, std::string_view name,
                                 const FileStatus& status) {
  const MediaFileKind kind =
      status.IsFolder() ? MediaFileKind::Folder : MediaInfo_GetFileKind(name);
  auto entry = MakeRef<MediaListEntry>(name, kind);
  entry->size = status.IsFolder() ? 0 : status.size;
  entry->modifiedTime = status.modifiedTime;
  if (!IsLibraryKind(kind)) return entry;

  const std::string path = JoinPath(folder, name);
  entry->info = MediaInfo_GetForFile(path, InfoLookup::CacheOnly, &entry->infoResolved, entry->size,
                                     entry->modifiedTime);
  entry->tempMark = gTempMarks.Contains(path);
  return entry;
}

}  // namespace

EntryList Explorer_ListDrives() {
  EntryList entries;
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Bit 0 stands for A, so a mask of 12 lists C and D.
    if ((drives >> (letter - 'A') & 1) == 0) continue;
    const char root[] = {letter, ':', '\\', '\0'};
    entries.push_back(MakeRef<MediaListEntry>(root, DriveKind(GetDriveTypeA(root))));
  }
  return entries;
}

EntryList Explorer_ListDatabase(std::string_view location, std::vector<std::string>& rootPaths,
                                const EntryList& previous) {
  EntryList entries;
  if (!ScanJob::CopyResults(location, entries, rootPaths)) {
    MediaDB_ReadListFile(MediaDB_ResolveListPath(location).value_or(""), &entries, &rootPaths,
                         previous);
  }
  // An entry shared from an earlier list may carry an outdated mark, so each is looked up again.
  for (const RefPtr<MediaListEntry>& entry : entries) {
    entry->tempMark = gTempMarks.Contains(entry->path);
  }
  return entries;
}

EntryList Explorer_ListFolder(std::string_view folder) {
  EntryList entries;
  std::vector<std::string> fileNames;  // Hidden files keep their edits too.
  YVK_DirectoryScanner scanner;
  if (scanner.First(folder) != YVK_DirectoryScanner::Result::Entry) return entries;
  for (; scanner.HasEntry(); scanner.Next()) {
    const std::string_view name = scanner.GetCurrentFileName();
    const FileStatus& status = scanner.GetCurrentStatus();
    if (!status.IsFolder()) fileNames.emplace_back(name);
    if (!IsHidden(name, status)) entries.push_back(MakeEntry(folder, name, status));
  }
  // After a listing that broke off, files not reached would look deleted and lose their cached
  // data.
  if (scanner.ListedAll()) MetaCache_PruneMissingFiles(folder, fileNames);
  return entries;
}

bool Explorer_CanListFolder(std::string_view folder) {
  YVK_DirectoryScanner scanner;
  if (scanner.First(folder) == YVK_DirectoryScanner::Result::Entry) return true;
  // The root of an empty drive has no entry at all, not even ".".
  const std::optional<FileStatus> status = YVK_StatUTF8(JoinPath(folder, {}).c_str());
  // A listing that ended without an error tells an empty drive from an unreadable one, and the
  // status confirms that the path is a folder.
  return scanner.ListedAll() && status && status->IsFolder();
}
