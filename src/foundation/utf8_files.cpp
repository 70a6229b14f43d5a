#include "foundation/utf8_files.h"

#include <shlobj.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/utf8.h"
#include "foundation/wide_path.h"
#include "foundation/wide_text.h"

namespace {

// The wide units kept for a path that Windows returns.
constexpr DWORD kResultCapacity = 4096;

int ClampToInt(DWORD size) {
  return static_cast<int>(std::min<DWORD>(size, INT_MAX));
}

// For a call that takes two paths: both are wide, or neither.
template <class WideCall, class AnsiCall, class... Rest>
bool CallWithTwoPaths(WideCall wideCall, AnsiCall ansiCall, const char* from, const char* to,
                      Rest... rest) {
  if (YVK_PathNeedsWide(from) || YVK_PathNeedsWide(to)) {
    const WideText wideFrom = WideText::Path(from);
    const WideText wideTo = WideText::Path(to);
    if (wideFrom && wideTo) return wideCall(wideFrom.Get(), wideTo.Get(), rest...);
  }
  return ansiCall(from, to, rest...);
}

// The answer of query(capacity, buffer), which returns a length; empty when it has none.
template <class Query>
std::string QueryPath(Query query) {
  wchar_t path[kResultCapacity];
  const DWORD length = query(kResultCapacity, path);
  return length < kResultCapacity ? Narrow({path, length}) : std::string();
}

// Hands out `path` if there is one and it fits, and otherwise the answer of the ANSI query.
template <class AnsiQuery>
DWORD DeliverPath(const std::string& path, DWORD size, char* buffer, AnsiQuery ansiQuery) {
  if (!path.empty() && CopyIfFits(buffer, path, ClampToInt(size))) {
    return static_cast<DWORD>(path.size() + 1);
  }
  // The ANSI call leaves a buffer that is too small unwritten.
  if (buffer && size > 0) buffer[0] = '\0';
  return ansiQuery(size, buffer);
}

// A name in the ANSI code page may happen to be valid UTF-8, so a wide look that fails gets a
// second try through the ANSI call. When that fails too, the wide call's error tells why: the ANSI
// call cannot even look at a long path.
bool AttributesOf(const char* path, WIN32_FILE_ATTRIBUTE_DATA& record) {
  const WideText wide = WideText::PathIfNeeded(path);
  if (wide && GetFileAttributesExW(wide.Get(), GetFileExInfoStandard, &record)) return true;
  const DWORD wideError = GetLastError();
  if (path && GetFileAttributesExA(path, GetFileExInfoStandard, &record)) return true;
  if (wide) SetLastError(wideError);
  return false;
}

std::string DroppedFile(HDROP drop, UINT index) {
  std::wstring path(DragQueryFileW(drop, index, nullptr, 0), L'\0');
  path.resize(DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size() + 1)));
  return Narrow(path);
}

}  // namespace

HANDLE YVK_CreateFileUTF8(const char* path, DWORD access, DWORD share,
                          SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                          HANDLE templateFile) {
  if (const WideText wide = WideText::PathIfNeeded(path)) {
    const HANDLE file =
        CreateFileW(wide.Get(), access, share, security, disposition, flags, templateFile);
    // A name in the ANSI code page may happen to be valid UTF-8, so reading gets a second try.
    if (file != INVALID_HANDLE_VALUE || (access & GENERIC_WRITE)) return file;
  }
  return CreateFileA(path, access, share, security, disposition, flags, templateFile);
}

bool YVK_CreateDirectoryUTF8(const char* path, SECURITY_ATTRIBUTES* security) {
  const WideText wide = WideText::PathIfNeeded(path);
  return wide ? CreateDirectoryW(wide.Get(), security) : CreateDirectoryA(path, security);
}

bool YVK_RemoveDirectoryUTF8(const char* path) {
  const WideText wide = WideText::PathIfNeeded(path);
  return wide ? RemoveDirectoryW(wide.Get()) : RemoveDirectoryA(path);
}

bool YVK_SetCurrentDirectoryUTF8(const char* path) {
  const WideText wide = WideText::PathIfNeeded(path);
  return wide ? SetCurrentDirectoryW(wide.Get()) : SetCurrentDirectoryA(path);
}

bool YVK_DeleteFileUTF8(const char* path) {
  const WideText wide = WideText::PathIfNeeded(path);
  return wide ? DeleteFileW(wide.Get()) : DeleteFileA(path);
}

bool YVK_MoveFileUTF8(const char* from, const char* to) {
  return CallWithTwoPaths(MoveFileW, MoveFileA, from, to);
}

bool YVK_MoveFileExUTF8(const char* from, const char* to, DWORD flags) {
  return CallWithTwoPaths(MoveFileExW, MoveFileExA, from, to, flags);
}

bool YVK_CopyFileUTF8(const char* from, const char* to, bool failIfExists) {
  return CallWithTwoPaths(CopyFileW, CopyFileA, from, to, failIfExists);
}

HMODULE YVK_LoadLibraryUTF8(const char* path) {
  const WideText wide = WideText::PathIfNeeded(path);
  const HMODULE library = wide ? LoadLibraryW(wide.Get()) : nullptr;
  return library ? library : LoadLibraryA(path);
}

std::FILE* YVK_OpenFileUTF8(const char* path, const char* mode) {
  if (const WideText wide = WideText::PathIfNeeded(path)) {
    const WideText wideMode = WideText::Strict(mode);
    std::FILE* const file = wideMode.View().empty() ? nullptr : _wfopen(wide.Get(), wideMode.Get());
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    if (file || writes) return file;
  }
  return std::fopen(path, mode);
}

std::int64_t FileStatus::UnixSeconds(FILETIME time) {
  constexpr std::uint64_t kTicksBefore1970 = 116444736000000000;
  constexpr std::uint64_t kTicksPerSecond = 10'000'000;
  const std::uint64_t ticks = Ticks(time);
  if (ticks < kTicksBefore1970) return 0;
  return static_cast<std::int64_t>((ticks - kTicksBefore1970) / kTicksPerSecond);
}

std::optional<FileStatus> YVK_StatUTF8(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA record;
  if (!AttributesOf(path, record)) return std::nullopt;
  return FileStatus::From(record);
}

bool YVK_IsMissingUTF8(const char* path, std::string_view answeringFolder) {
  if (!path || YVK_StatUTF8(path) || !IsNotThereError(GetLastError())) return false;
  const std::string folder(answeringFolder.empty() ? DriveRoot(path) : answeringFolder);
  const std::optional<FileStatus> status =
      folder.empty() ? std::nullopt : YVK_StatUTF8(folder.c_str());
  return status && status->IsFolder();
}

DWORD YVK_GetTempPathUTF8(DWORD size, char* buffer) {
  return DeliverPath(TempFolderPath(), size, buffer, GetTempPathA);
}

DWORD YVK_GetCurrentDirectoryUTF8(DWORD size, char* buffer) {
  return DeliverPath(CurrentFolderPath(), size, buffer, GetCurrentDirectoryA);
}

DWORD YVK_GetLongPathNameUTF8(const char* path, char* buffer, DWORD size) {
  const WideText wide = WideText::Strict(path);
  const std::string longPath = QueryPath([&](DWORD capacity, wchar_t* result) -> DWORD {
    return wide.Get() ? GetLongPathNameW(wide.Get(), result, capacity) : 0;
  });
  // The path may be the buffer itself, which is emptied before the ANSI call.
  const std::string shortPath = path ? path : "";
  return DeliverPath(longPath, size, buffer, [&](DWORD capacity, char* result) {
    return GetLongPathNameA(shortPath.c_str(), result, capacity);
  });
}

bool YVK_SHGetSpecialFolderPathUTF8(HWND owner, char* buffer, int size, int folderId, bool create) {
  const std::string path = SpecialFolderPath(folderId, create, owner);
  return !path.empty() && CopyIfFits(buffer, path, size);
}

UINT YVK_GetTempFileNameUTF8(const char* folder, const char* prefix, UINT unique, char* out) {
  const bool hasUTF8 =
      YVK_HasUTF8(folder) == kMultiByteUTF8 || YVK_HasUTF8(prefix) == kMultiByteUTF8;
  const WideText wideFolder = WideText::Strict(folder);
  const WideText widePrefix = WideText::Strict(prefix);
  if (!hasUTF8 || !wideFolder.Get() || !widePrefix.Get() || !out) {
    return GetTempFileNameA(folder, prefix, unique, out);
  }

  wchar_t name[kResultCapacity];
  const UINT number = GetTempFileNameW(wideFolder.Get(), widePrefix.Get(), unique, name);
  if (number == 0 || NarrowIfFits(out, name, MAX_PATH)) return number;
  // Windows has made the file, and the caller will never learn its name.
  if (unique == 0) DeleteFileW(name);
  return 0;
}

UINT YVK_DragQueryFileUTF8(HDROP drop, UINT index, char* buffer, UINT size) {
  if (!buffer || size == 0 || index == kDroppedFileCount) {
    return DragQueryFileA(drop, index, buffer, size);
  }
  WideText path = WideText::Buffer(std::int64_t{DragQueryFileW(drop, index, nullptr, 0)} + 1);
  if (!path) return DragQueryFileA(drop, index, buffer, size);
  buffer[0] = '\0';
  const UINT length = DragQueryFileW(drop, index, path.Get(), path.Capacity());
  return NarrowIfFits(buffer, path.View(), ClampToInt(size)) ? length : 0;
}

HINSTANCE YVK_ShellExecuteUTF8(HWND owner, const char* operation, const char* file,
                               const char* parameters, const char* folder, int show) {
  const auto hasUTF8 = [](const char* text) { return YVK_HasUTF8(text) == kMultiByteUTF8; };
  if (std::ranges::none_of(std::array{operation, file, parameters, folder}, hasUTF8)) {
    return ShellExecuteA(owner, operation, file, parameters, folder, show);
  }
  const UniqueWideText wideFile = YVK_AllocWideFromUTF8(file);
  if (!wideFile) return nullptr;
  return ShellExecuteW(owner, YVK_AllocWideFromUTF8(operation).get(), wideFile.get(),
                       YVK_AllocWideFromUTF8(parameters).get(), YVK_AllocWideFromUTF8(folder).get(),
                       show);
}

std::string TempFolderPath() {
  return QueryPath(GetTempPathW);
}

std::string CurrentFolderPath() {
  return QueryPath(GetCurrentDirectoryW);
}

std::string SpecialFolderPath(int folderId, bool create, HWND owner) {
  wchar_t widePath[kResultCapacity] = L"";
  if (SHGetSpecialFolderPathW(owner, widePath, folderId, create)) return Narrow(widePath);
  char ansiPath[MAX_PATH] = "";
  return SHGetSpecialFolderPathA(owner, ansiPath, folderId, create) ? ansiPath : "";
}

std::vector<std::string> DroppedFiles(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, kDroppedFileCount, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    std::string path = DroppedFile(drop, index);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}
