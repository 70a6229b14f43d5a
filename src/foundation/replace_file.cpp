#include "foundation/replace_file.h"

#include <climits>

#include "foundation/file_writer.h"
#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

namespace {

// Without this a power cut could leave the new name on a file whose data never arrived.
bool Flush(HANDLE file) {
  if (FlushFileBuffers(file)) return true;
  // Some network and virtual file systems have nothing to flush.
  const DWORD error = GetLastError();
  return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED;
}

UniqueHandle OpenToFlush(const std::string& path) {
  return UniqueHandle(
      NullIfInvalid(YVK_CreateFileUTF8(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
}

bool FlushToDisk(const std::string& path) {
  const UniqueHandle file = OpenToFlush(path);
  return file && Flush(file.get());
}

// Another program's file may refuse to be opened for writing, as one it made read-only does: it
// goes in unflushed then, as it would without the flush.
bool FlushIfItOpens(const std::string& path) {
  const UniqueHandle file = OpenToFlush(path);
  return !file || Flush(file.get());
}

// Never replaces a file, and is on the disk when it returns.
bool Move(const std::string& from, const std::string& to) {
  return YVK_MoveFileExUTF8(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
}

bool WriteContents(const std::string& path, std::string_view contents) {
  if (contents.size() > INT_MAX) return false;
  YVK_FileWriter writer(path.c_str(), {.mode = WriteMode::Synchronous});
  writer.Write(contents.data(), static_cast<int>(contents.size()));
  return writer.Flush();
}

}  // namespace

FileReplacement::FileReplacement(std::string_view path, std::string_view suffix)
    : path_(path), temporary_(path, suffix) {}

FileReplacement::~FileReplacement() {
  if (!committed_) YVK_DeleteFileUTF8(TemporaryPath().c_str());
}

bool FileReplacement::Commit() {
  committed_ = FlushToDisk(TemporaryPath()) &&
               YVK_MoveFileExUTF8(TemporaryPath().c_str(), path_.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return committed_;
}

bool ReplaceFileContents(std::string_view path, std::string_view contents) {
  FileReplacement replacement(path);
  return WriteContents(replacement.TemporaryPath(), contents) && replacement.Commit();
}

ReplaceOutcome SwapInBeside(const std::string& path, const std::string& freshPath,
                            const std::string& oldPath) {
  if (!FlushIfItOpens(freshPath)) return ReplaceOutcome::Failed;
  if (!Move(path, oldPath)) return ReplaceOutcome::Failed;
  if (!Move(freshPath, path)) {
    return Move(oldPath, path) ? ReplaceOutcome::Failed : ReplaceOutcome::Stranded;
  }
  YVK_DeleteFileUTF8(oldPath.c_str());
  return ReplaceOutcome::Replaced;
}
