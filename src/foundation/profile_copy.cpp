#include "foundation/profile_copy.h"

#include <windows.h>

#include <climits>
#include <cstdint>

#include "foundation/file_lock.h"
#include "foundation/file_reader.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"

namespace {

// Copies of a file that someone else keeps writing, before the writes go into the file itself.
constexpr int kMostCopies = 3;

// How long a writer waits for another one to put its copy in place, or to write in place. The lock
// is held only for that.
constexpr ULONGLONG kWaitForOtherWritersMs = 1000;
// A reader of the file, such as another process reading its settings, keeps a copy from taking its
// place while it has it open. So a copy waits for it a while before the writes go in place.
constexpr int kMostSwapTries = 25;
constexpr DWORD kSwapRetryMs = 2;

// What the system puts in front of a final path.
constexpr std::wstring_view kLocalPrefix = L"\\\\?\\";
constexpr std::wstring_view kNetworkPrefix = L"\\\\?\\UNC\\";

// The path of the file that `file` has open, every link followed; empty when it cannot be had.
std::string FinalPath(HANDLE file) {
  constexpr DWORD kForm = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, path.data(), MAX_PATH, kForm);
  if (length >= MAX_PATH) {
    path.resize(length);
    length = GetFinalPathNameByHandleW(file, path.data(), length, kForm);
  }
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  if (path.starts_with(kNetworkPrefix)) return Narrow(L"\\\\" + path.substr(kNetworkPrefix.size()));
  if (path.starts_with(kLocalPrefix)) return Narrow(path.substr(kLocalPrefix.size()));
  return Narrow(path);
}

// The file that holds what `path` names, and whether a copy may take its place: not where that
// would part the file from another of its names, and not where its place is unknown.
struct Place {
  std::string file;
  bool replaceable = false;
};

Place PlaceOf(const std::string& path) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const UniqueHandle file(
      NullIfInvalid(YVK_CreateFileUTF8(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0)));
  // A new file is made where it is named.
  if (!file) return {path, YVK_IsMissingUTF8(path.c_str())};
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file.get(), &information) || information.nNumberOfLinks > 1) {
    return {path};
  }
  std::string final = FinalPath(file.get());
  if (!final.empty()) return {std::move(final), true};
  // Where the system cannot tell, a name that is no link may still be replaced.
  const std::optional<FileStatus> name = YVK_StatUTF8(path.c_str());
  return {path, name && !(name->attributes & FILE_ATTRIBUTE_REPARSE_POINT)};
}

bool IsBrieflyHeld(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

bool IsReadOnly(const std::string& path) {
  const std::optional<FileStatus> status = YVK_StatUTF8(path.c_str());
  return status && (status->attributes & FILE_ATTRIBUTE_READONLY);
}

// Nothing when it cannot be read whole.
std::optional<std::string> ContentsOf(const std::string& path) {
  YVK_FileReader reader(path.c_str(), {.mode = ReadMode::Synchronous});
  const std::int64_t size = reader.GetSize();
  if (!reader.IsOpen() || size > INT_MAX) return std::nullopt;
  std::string contents(static_cast<size_t>(size), '\0');
  if (reader.Read(contents.data(), static_cast<int>(size)) != size) return std::nullopt;
  return contents;
}

}  // namespace

ProfileCopy::ProfileCopy(std::string_view path, std::string_view suffix) {
  Place place = PlaceOf(std::string(path));
  file_ = std::move(place.file);
  writable_ = !IsReadOnly(file_);
  if (!writable_ || !place.replaceable) return;
  copy_.emplace(file_, suffix);
  if (!Copy()) Discard();
}

bool ProfileCopy::Commit(const Writes& writes) {
  if (!writable_) return false;
  // Otherwise the writes went into the file itself.
  if (!copy_) return true;
  int copies = 1;
  int swapTries = 1;
  for (;;) {
    const Swap swap = SwapInCopy();
    if (swap == Swap::Done) return true;
    if (swap == Swap::FileChanged) {
      if (++copies > kMostCopies || !Copy() || !writes(Path())) break;
    } else if (swap == Swap::FileHeld && ++swapTries <= kMostSwapTries) {
      Sleep(kSwapRetryMs);
    } else {
      break;
    }
  }
  Discard();
  const UniqueHandle lock = YVK_LockForWriting(file_, kWaitForOtherWritersMs);
  return writes(file_);
}

// Another writer's copy put in place between the look at the file and the swap would be undone,
// and two writing in place at once would cut each other's file short: so both are done under the
// lock. Where it cannot be had, the look at the file still keeps most of what others write.
ProfileCopy::Swap ProfileCopy::SwapInCopy() {
  const UniqueHandle lock = YVK_LockForWriting(file_, kWaitForOtherWritersMs);
  bool changed = false;
  const auto unchanged = [&] {
    changed = !FileIsAsCopied();
    return !changed;
  };
  if (copy_->Commit(unchanged)) return Swap::Done;
  if (changed) return Swap::FileChanged;
  return IsBrieflyHeld(GetLastError()) ? Swap::FileHeld : Swap::Failed;
}

// A copy that an earlier try made goes first: should the file be gone now, the writes start from
// nothing.
bool ProfileCopy::Copy() {
  const std::string& copy = copy_->TemporaryPath();
  YVK_DeleteFileUTF8(copy.c_str());
  if (YVK_CopyFileUTF8(file_.c_str(), copy.c_str(), false)) {
    copied_ = ContentsOf(copy);
    return copied_.has_value();
  }
  copied_.reset();
  return YVK_IsMissingUTF8(file_.c_str());
}

bool ProfileCopy::FileIsAsCopied() const {
  return copied_ ? ContentsOf(file_) == copied_ : YVK_IsMissingUTF8(file_.c_str());
}

void ProfileCopy::Discard() {
  copy_.reset();
}

bool WriteProfile(std::string_view path, std::string_view suffix,
                  const ProfileCopy::Writes& writes) {
  ProfileCopy copy(path, suffix);
  const bool written = copy.IsWritable() && writes(copy.Path());
  return copy.Commit(writes) && written;
}
