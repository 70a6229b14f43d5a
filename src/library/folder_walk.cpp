#include "library/folder_walk.h"

#include "foundation/path.h"

std::optional<FolderWalk::Item> FolderWalk::Step() {
  if (!scanner_.HasEntry()) {
    if (!waiting_.empty()) OpenNextFolder();
    return std::nullopt;
  }

  std::optional<Item> item;
  if (*scanner_.GetCurrentFileName() != '.') {
    item = {scanner_.GetCurrentFullPath(), scanner_.GetCurrentStatus()};
    if (descend_ && item->status.IsFolder()) waiting_.push_back(item->path);
  }
  scanner_.Next();
  return item;
}

void FolderWalk::OpenNextFolder() {
  const std::string folder = std::move(waiting_.front());
  waiting_.pop_front();
  const std::optional<FolderId> id = Identify(folder);
  if (!id || entered_.insert(*id).second) scanner_.First(folder);
}

std::optional<FolderWalk::FolderId> FolderWalk::Identify(const std::string& folder) {
  // With the separator, "C:" is the drive's root and not its current folder.
  const UniqueHandle handle(NullIfInvalid(YVK_CreateFileUTF8(
      JoinPath(folder, "").c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS)));
  BY_HANDLE_FILE_INFORMATION info;
  if (!handle || !GetFileInformationByHandle(handle.get(), &info)) return std::nullopt;

  const uint64_t number = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
  // Some network file systems give all their folders one of these numbers.
  if (number == 0 || number == UINT64_MAX) return std::nullopt;
  return FolderId{info.dwVolumeSerialNumber, number};
}
