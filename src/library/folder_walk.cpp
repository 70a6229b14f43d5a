#include "library/folder_walk.h"

#include <string_view>

#include "foundation/fnv_hash.h"
#include "foundation/path.h"

namespace {

bool IsSelfOrParent(std::string_view name) {
  return name == "." || name == "..";
}

// The same for a folder however it is reached, and in any order of its entries.
uint64_t ListingDigest(const std::string& folder) {
  uint64_t digest = 0;
  YVK_DirectoryScanner scanner;
  for (scanner.First(folder); scanner.HasEntry(); scanner.Next()) {
    const std::string_view name = scanner.GetCurrentFileName();
    if (IsSelfOrParent(name)) continue;
    const FileStatus& status = scanner.GetCurrentStatus();
    const uint64_t facts[] = {status.size, static_cast<uint64_t>(status.modifiedTime),
                              status.attributes};
    std::string entry(name);
    entry.push_back('\0');
    entry.append(reinterpret_cast<const char*>(facts), sizeof facts);
    digest += YVK_Fnv1Hash64(entry);
  }
  return digest;
}

}  // namespace

FolderWalk::FolderWalk(std::span<const std::string> folders, bool descend, Identify identify)
    : descend_(descend), identify_(identify) {
  for (const std::string& folder : folders) waiting_.push_back({folder, nullptr});
}

std::optional<FolderWalk::Item> FolderWalk::Step() {
  if (!scanner_.HasEntry()) {
    if (!waiting_.empty()) OpenNextFolder();
    return std::nullopt;
  }

  std::optional<Item> item;
  if (*scanner_.GetCurrentFileName() != '.') {
    item = {scanner_.GetCurrentFullPath(), scanner_.GetCurrentStatus()};
    if (descend_ && item->status.IsFolder()) waiting_.push_back({item->path, listed_});
  }
  scanner_.Next();
  return item;
}

void FolderWalk::OpenNextFolder() {
  const Waiting folder = std::move(waiting_.front());
  waiting_.pop_front();
  const std::optional<FolderId> id = identify_(folder.path);
  if (id ? EnterNumbered(*id) : EnterUnnumbered(folder)) scanner_.First(folder.path);
}

bool FolderWalk::EnterNumbered(const FolderId& id) {
  // A cycle through this folder ends here, wherever else it leads.
  listed_ = nullptr;
  return entered_.insert(id).second;
}

// A link that leads back up shows a folder that lists exactly as one above it, and leads on down
// the same way: its subfolder of the name of the next folder below that one lists as that one too.
// Such a folder is taken for the one above. Each folder is listed once more for the comparison, and
// one that two ways lead to is walked along both.
bool FolderWalk::EnterUnnumbered(const Waiting& folder) {
  auto listed = std::make_shared<const Lineage>(
      Lineage{ListingDigest(folder.path), std::string(FilePart(folder.path)), folder.above});
  const Lineage* below = listed.get();
  for (const Lineage* above = folder.above.get(); above;
       below = above, above = above->parent.get()) {
    if (above->listing == listed->listing &&
        ListingDigest(JoinPath(folder.path, below->name)) == below->listing) {
      return false;
    }
  }
  listed_ = std::move(listed);
  return true;
}

std::optional<FolderWalk::FolderId> FolderWalk::IdentifyByHandle(const std::string& folder) {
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
