// The file-system and shell calls of Windows, with UTF-8 text and paths of any length.
//
// Each YVK_ function takes the parameters of the call it is named for and returns its result.
// Text that is not valid UTF-8 reaches the ANSI call unchanged, so legacy names keep working.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

HANDLE YVK_CreateFileUTF8(const char* path, DWORD access, DWORD share,
                          SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                          HANDLE templateFile = nullptr);
bool YVK_CreateDirectoryUTF8(const char* path, SECURITY_ATTRIBUTES* security = nullptr);
bool YVK_RemoveDirectoryUTF8(const char* path);
bool YVK_SetCurrentDirectoryUTF8(const char* path);
bool YVK_DeleteFileUTF8(const char* path);
// Fails when `to` exists.
bool YVK_MoveFileUTF8(const char* from, const char* to);
bool YVK_MoveFileExUTF8(const char* from, const char* to, DWORD flags);
bool YVK_CopyFileUTF8(const char* from, const char* to, bool failIfExists);
HMODULE YVK_LoadLibraryUTF8(const char* path);
std::FILE* YVK_OpenFileUTF8(const char* path, const char* mode);

struct FileStatus {
  std::uint64_t size = 0;
  // Seconds since 1970; 0 for an earlier time.
  std::int64_t modifiedTime = 0;
  DWORD attributes = 0;
  // The same time as the system keeps it, in steps of 100 ns, which also tells apart two writes
  // within one second.
  std::uint64_t writeTime = 0;
  // In the same steps. A file put in another's place by a rename keeps its own.
  std::uint64_t creationTime = 0;

  // From any of the system's records of a file.
  template <class Record>
  static FileStatus From(const Record& record) {
    return {std::uint64_t{record.nFileSizeHigh} << 32 | record.nFileSizeLow,
            UnixSeconds(record.ftLastWriteTime), record.dwFileAttributes,
            Ticks(record.ftLastWriteTime), Ticks(record.ftCreationTime)};
  }
  static std::int64_t UnixSeconds(FILETIME time);
  static std::uint64_t Ticks(FILETIME time) {
    return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
  }

  bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// Of a file or folder; nothing when there is none, or when the system cannot tell, as
// GetLastError then says (see IsNotThereError).
std::optional<FileStatus> YVK_StatUTF8(const char* path);
// Whether a call's error says that nothing is at the path, rather than that it could not look.
inline bool IsNotThereError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
// True only when the drive or share of the full path answers and nothing is there: a path on a
// drive that cannot be reached now is not known to be missing. With `answeringFolder`, that folder
// must be there in place of the drive's root, as one that the path lies in.
bool YVK_IsMissingUTF8(const char* path, std::string_view answeringFolder = {});

// These three return the bytes written with the terminator. When the text does not fit, the
// buffer is left empty or holds the ANSI form.
DWORD YVK_GetTempPathUTF8(DWORD size, char* buffer);
DWORD YVK_GetCurrentDirectoryUTF8(DWORD size, char* buffer);
DWORD YVK_GetLongPathNameUTF8(const char* path, char* buffer, DWORD size);
// False, with the buffer untouched, when there is no such folder or its path does not fit.
bool YVK_SHGetSpecialFolderPathUTF8(HWND owner, char* buffer, int size, int folderId, bool create);
// `out` has MAX_PATH bytes.
UINT YVK_GetTempFileNameUTF8(const char* folder, const char* prefix, UINT unique, char* out);

// The index that asks YVK_DragQueryFileUTF8 for the number of files.
inline constexpr UINT kDroppedFileCount = 0xFFFFFFFF;
// A path that does not fit gives 0 and an empty text.
UINT YVK_DragQueryFileUTF8(HDROP drop, UINT index, char* buffer, UINT size);

HINSTANCE YVK_ShellExecuteUTF8(HWND owner, const char* operation, const char* file,
                               const char* parameters, const char* folder, int show);

// The same without buffers. A folder that cannot be had is empty; TempFolderPath ends in a
// backslash.
std::string TempFolderPath();
std::string CurrentFolderPath();
std::string SpecialFolderPath(int folderId, bool create = false, HWND owner = nullptr);
std::vector<std::string> DroppedFiles(HDROP drop);
