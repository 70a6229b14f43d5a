// Reads a file with a UTF-8 path, in sequence or with seeks. Used by one thread at a time.
//
// Failures show only in the results: a reader that is not open, or a read that comes up short.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/windows_handle.h"

enum class ReadMode {
  SynchronousUnbuffered = -1,  // Unbuffered reads bypass the system's cache.
  Synchronous = 0,
  OverlappedUnbuffered = 1,  // Overlapped reads run ahead of the caller.
  Overlapped = 2,
};

// The defaults suit reading a file once from start to end.
struct ReadOptions {
  ReadMode mode = ReadMode::OverlappedUnbuffered;
  // Rounded up to a multiple of 8192. Without blocks, each synchronous Read is one system read.
  int blockSize = 8192;
  int blockCount = 4;
  // The synchronous modes keep a file smaller than `mapBelow` in memory: mapped if it has at least
  // `mapFrom` bytes, otherwise copied.
  std::uint32_t mapFrom = 0;
  std::uint32_t mapBelow = 0;
};

class ReadWay;

class YVK_FileReader {
 public:
  explicit YVK_FileReader(const char* path, const ReadOptions& options = {});
  ~YVK_FileReader();

  bool IsOpen() const { return way_ != nullptr; }
  // Follows a file that another program is still writing.
  std::int64_t GetSize();
  std::int64_t GetPosition() const { return position_; }
  // The position is clamped into 0..size. True when done, false when the reader is not open.
  bool SetPosition(std::int64_t position);
  // Returns the bytes delivered: fewer than `count` at the end of the file or after an error.
  int Read(void* buffer, int count);

 private:
  void Open(const char* path, DWORD flags);
  bool QuerySize();
  std::unique_ptr<ReadWay> ChooseWay(const ReadOptions& options);

  UniqueHandle file_;
  // Declared after the file, so that reads in flight end before the file is closed.
  std::unique_ptr<ReadWay> way_;
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  bool sizeMayChange_ = false;
};
