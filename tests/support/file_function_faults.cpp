#include "tests/support/file_function_faults.h"

#include <map>
#include <string>

#include "foundation/wide_text.h"

namespace test {
namespace {

// A look at a file fails as on a drive or share that does not answer for a moment: whether the
// file is there is not known. A file that is not there is the listing's to say.
constexpr DWORD kStatError = ERROR_NOT_READY;

// The files that watched paths opened, so that reads and writes through a handle count as steps
// on their path.
std::map<HANDLE, std::string> gOpenFiles;

// The system's own function. The stand-ins cannot call it by name: in the test program, whose
// import table is patched, the name leads back to the stand-in.
void* SystemFunction(const char* name) {
  // GetProcAddress reads the exports of kernel32, which a patched import table does not change.
  static const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  return reinterpret_cast<void*>(GetProcAddress(kernel, name));
}
#define SYSTEM(name) (reinterpret_cast<decltype(&name)>(SystemFunction(#name)))

std::string PathOf(const wchar_t* path) {
  return path ? Narrow(path) : std::string();
}

std::string PathOf(const char* path) {
  return path ? path : "";
}

// A handle that was not opened under a watched path gives an empty path, which Fails lets through
// without counting a step.
std::string PathOf(HANDLE file) {
  const auto found = gOpenFiles.find(file);
  return found == gOpenFiles.end() ? std::string() : found->second;
}

// Counts the step; on a failure sets `error` for GetLastError and answers true.
bool Fails(IoStep step, const std::string& path, DWORD error) {
  if (path.empty() || !IoFaults::Fails(step, path)) return false;
  SetLastError(error);
  return true;
}

// A lasting failure looks like a full disk, a single one like a fault of the device.
DWORD WriteError() {
  return IoFaults::IsLasting() ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

template <typename Char>
HANDLE Opened(const Char* path, HANDLE file) {
  // Only a successful open is recorded. Assigning also replaces an entry left under the same
  // handle value.
  if (file != INVALID_HANDLE_VALUE && IoFaults::Watches(PathOf(path)))
    gOpenFiles[file] = PathOf(path);
  return file;
}

HANDLE WINAPI CreateFileWFaulty(LPCWSTR path, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE templateFile) {
  // The step is decided before the system is called, so a failed open neither creates nor
  // truncates the file.
  if (Fails(IoStep::FileOpen, PathOf(path), ERROR_SHARING_VIOLATION)) return INVALID_HANDLE_VALUE;
  return Opened(
      path, SYSTEM(CreateFileW)(path, access, share, security, disposition, flags, templateFile));
}

HANDLE WINAPI CreateFileAFaulty(LPCSTR path, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE templateFile) {
  if (Fails(IoStep::FileOpen, PathOf(path), ERROR_SHARING_VIOLATION)) return INVALID_HANDLE_VALUE;
  return Opened(
      path, SYSTEM(CreateFileA)(path, access, share, security, disposition, flags, templateFile));
}

BOOL WINAPI CloseHandleFaulty(HANDLE handle) {
  // Forgotten before the handle is closed, because the system may give the same value to the next
  // open. Handles that are not in the map pass through, and closing is not a step.
  gOpenFiles.erase(handle);
  return SYSTEM(CloseHandle)(handle);
}

BOOL WINAPI ReadFileFaulty(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read,
                           LPOVERLAPPED overlapped) {
  // On a failure the buffer and the count of bytes read stay as the caller left them.
  if (Fails(IoStep::FileRead, PathOf(file), ERROR_READ_FAULT)) return FALSE;
  return SYSTEM(ReadFile)(file, buffer, count, read, overlapped);
}

BOOL WINAPI WriteFileFaulty(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written,
                            LPOVERLAPPED overlapped) {
  // A failed write puts nothing into the file, not even a part of the buffer.
  if (Fails(IoStep::FileWrite, PathOf(file), WriteError())) return FALSE;
  return SYSTEM(WriteFile)(file, buffer, count, written, overlapped);
}

BOOL WINAPI FlushFileBuffersFaulty(HANDLE file) {
  // Flushing is a step of its own kind but fails with the same errors as a write.
  if (Fails(IoStep::FileFlush, PathOf(file), WriteError())) return FALSE;
  return SYSTEM(FlushFileBuffers)(file);
}

BOOL WINAPI GetFileSizeExFaulty(HANDLE file, PLARGE_INTEGER size) {
  if (Fails(IoStep::FileStat, PathOf(file), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(GetFileSizeEx)(file, size);
}

BOOL WINAPI MoveFileExWFaulty(LPCWSTR from, LPCWSTR to, DWORD flags) {
  // Counted on the source path alone; a failure leaves both files as they were.
  if (Fails(IoStep::FileRename, PathOf(from), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(MoveFileExW)(from, to, flags);
}

BOOL WINAPI MoveFileExAFaulty(LPCSTR from, LPCSTR to, DWORD flags) {
  if (Fails(IoStep::FileRename, PathOf(from), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(MoveFileExA)(from, to, flags);
}

BOOL WINAPI MoveFileWFaulty(LPCWSTR from, LPCWSTR to) {
  // MoveFile counts as FileMove and MoveFileEx as FileRename, so a plan limited to one kind of
  // step can tell them apart.
  if (Fails(IoStep::FileMove, PathOf(from), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(MoveFileW)(from, to);
}

BOOL WINAPI MoveFileAFaulty(LPCSTR from, LPCSTR to) {
  if (Fails(IoStep::FileMove, PathOf(from), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(MoveFileA)(from, to);
}

BOOL WINAPI DeleteFileWFaulty(LPCWSTR path) {
  if (Fails(IoStep::FileDelete, PathOf(path), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(DeleteFileW)(path);
}

BOOL WINAPI DeleteFileAFaulty(LPCSTR path) {
  if (Fails(IoStep::FileDelete, PathOf(path), ERROR_ACCESS_DENIED)) return FALSE;
  return SYSTEM(DeleteFileA)(path);
}

BOOL WINAPI GetFileAttributesExWFaulty(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID out) {
  if (Fails(IoStep::FileStat, PathOf(path), kStatError)) return FALSE;
  return SYSTEM(GetFileAttributesExW)(path, level, out);
}

BOOL WINAPI GetFileAttributesExAFaulty(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID out) {
  if (Fails(IoStep::FileStat, PathOf(path), kStatError)) return FALSE;
  return SYSTEM(GetFileAttributesExA)(path, level, out);
}

DWORD WINAPI GetFileAttributesWFaulty(LPCWSTR path) {
  // The return value is the same as for a file that is absent; only the last error tells the two
  // apart.
  if (Fails(IoStep::FileStat, PathOf(path), kStatError)) return INVALID_FILE_ATTRIBUTES;
  return SYSTEM(GetFileAttributesW)(path);
}

DWORD WINAPI GetFileAttributesAFaulty(LPCSTR path) {
  if (Fails(IoStep::FileStat, PathOf(path), kStatError)) return INVALID_FILE_ATTRIBUTES;
  return SYSTEM(GetFileAttributesA)(path);
}

// A folder's listing is the stat of all its files at once.
HANDLE WINAPI FindFirstFileWFaulty(LPCWSTR pattern, LPWIN32_FIND_DATAW found) {
  if (Fails(IoStep::FileStat, PathOf(pattern), ERROR_PATH_NOT_FOUND)) return INVALID_HANDLE_VALUE;
  return SYSTEM(FindFirstFileW)(pattern, found);
}

HANDLE WINAPI FindFirstFileAFaulty(LPCSTR pattern, LPWIN32_FIND_DATAA found) {
  if (Fails(IoStep::FileStat, PathOf(pattern), ERROR_PATH_NOT_FOUND)) return INVALID_HANDLE_VALUE;
  return SYSTEM(FindFirstFileA)(pattern, found);
}

BOOL WINAPI WritePrivateProfileStringWFaulty(LPCWSTR section, LPCWSTR key, LPCWSTR value,
                                             LPCWSTR file) {
  // The system opens and writes the file within this one call, so the whole change is one step. A
  // null file gives an empty path and is not counted.
  if (Fails(IoStep::ProfileWrite, PathOf(file), WriteError())) return FALSE;
  return SYSTEM(WritePrivateProfileStringW)(section, key, value, file);
}

BOOL WINAPI WritePrivateProfileStringAFaulty(LPCSTR section, LPCSTR key, LPCSTR value,
                                             LPCSTR file) {
  if (Fails(IoStep::ProfileWrite, PathOf(file), WriteError())) return FALSE;
  return SYSTEM(WritePrivateProfileStringA)(section, key, value, file);
}

struct StandIn {
  const char* function;
  void* address;
};

#define STAND_IN(name) \
  { #name, reinterpret_cast < void*>(&name##Faulty) }
// A function that is not listed here reaches the system without being counted. Both the W and the
// A form are listed, as a module may import either.
const StandIn kStandIns[] = {
    STAND_IN(CreateFileW),
    STAND_IN(CreateFileA),
    STAND_IN(CloseHandle),
    STAND_IN(ReadFile),
    STAND_IN(WriteFile),
    STAND_IN(FlushFileBuffers),
    STAND_IN(GetFileSizeEx),
    STAND_IN(MoveFileExW),
    STAND_IN(MoveFileExA),
    STAND_IN(MoveFileW),
    STAND_IN(MoveFileA),
    STAND_IN(DeleteFileW),
    STAND_IN(DeleteFileA),
    STAND_IN(GetFileAttributesExW),
    STAND_IN(GetFileAttributesExA),
    STAND_IN(GetFileAttributesW),
    STAND_IN(GetFileAttributesA),
    STAND_IN(FindFirstFileW),
    STAND_IN(FindFirstFileA),
    STAND_IN(WritePrivateProfileStringW),
    STAND_IN(WritePrivateProfileStringA),
};
#undef STAND_IN
#undef SYSTEM

}  // namespace

FileFunctionFaults::FileFunctionFaults(HMODULE module) {
  // The patches live in patches_, and so as long as this object.
  for (const auto& [function, address] : kStandIns) {
    patches_.push_back(std::make_unique<ImportPatch>(module, function, address));
  }
}

FileFunctionFaults::~FileFunctionFaults() {
  // The patches go first, so that no call through them can add a handle after the map is cleared.
  patches_.clear();
  gOpenFiles.clear();
}

}  // namespace test
