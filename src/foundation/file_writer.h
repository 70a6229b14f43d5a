// Writes a file with a UTF-8 path from start to end. Used by one thread at a time.
//
// In the overlapped modes a write can fail after Write has returned, so ask Flush before trusting
// the file. After a failure, which also goes to the host's disk counters, nothing more is accepted.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/windows_handle.h"

class YVK_FileReader;
struct YVK_FileWriteBuffer;

enum class WriteMode {
  Synchronous = 0,
  Overlapped = 1,    // The caller fills a buffer while earlier ones are being written.
  WriteThrough = 2,  // Overlapped, and straight to the disk.
  Unbuffered = 3,    // WriteThrough that bypasses the system's cache, except when appending.
};

// The defaults suit copying a file.
struct WriteOptions {
  WriteMode mode = WriteMode::Overlapped;
  int bufferSize = 8192;
  // Buffers made at opening, and writes in flight before Write waits.
  int minBuffers = 16;
  int maxBuffers = 16;
  // Otherwise an existing file is emptied.
  bool append = false;
  bool shareWrite = false;
};

class YVK_FileWriter {
 public:
  explicit YVK_FileWriter(const char* path, const WriteOptions& options = {});
  // Finishes all writes.
  ~YVK_FileWriter();

  bool IsOpen() const { return file_ != nullptr; }
  bool HasFailed() const { return failed_; }
  // Returns the bytes accepted.
  int Write(const void* data, int count);
  // Finishes all writes; true when every byte given so far is in the file.
  [[nodiscard]] bool Flush();

 private:
  using Buffer = std::unique_ptr<YVK_FileWriteBuffer>;

  bool AddBuffer();
  void Open(const char* path, const WriteOptions& options);
  int WriteSynchronously(std::span<const std::uint8_t> bytes);
  bool ProvideBuffer();
  void IssueFilledBuffer();
  void FlushPartialSector();
  void IssueWrite(Buffer buffer);
  void CompleteOldest();
  void CompletePending();
  void Recycle(Buffer buffer);
  void Fail(DWORD error);

  UniqueHandle file_;
  WriteMode mode_;
  std::int64_t bufferSize_;
  int maxBuffers_;
  // Where the buffer being filled will go.
  std::int64_t position_ = 0;
  bool failed_ = false;
  // The first is being filled, the others are empty.
  std::vector<Buffer> availableBuffers_;
  // Oldest first.
  std::vector<Buffer> pendingBuffers_;
};

// Tells the host's disk counters of a write that failed with the system's `error`, as the writer
// does of its own.
void YVK_ReportFailedWrite(DWORD error);

// Copies `count` bytes from the reader's position and flushes; true when all are in the file.
[[nodiscard]] bool YVK_CopyReaderToWriter(YVK_FileReader& reader, YVK_FileWriter& writer,
                                          std::int64_t count);
