// The memory that the file reader and writer hand to the system.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/heap_buffer.h"
#include "foundation/windows_handle.h"

constexpr std::int64_t RoundDown(std::int64_t value, std::int64_t unit) {
  return value - value % unit;
}
constexpr std::int64_t RoundUp(std::int64_t value, std::int64_t unit) {
  return RoundDown(value + unit - 1, unit);
}

// Names a file offset for ReadFile or WriteFile.
inline OVERLAPPED OverlappedAt(std::int64_t offset, HANDLE event = nullptr) {
  OVERLAPPED overlapped = {};
  overlapped.Offset = static_cast<DWORD>(offset);
  overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
  overlapped.hEvent = event;
  return overlapped;
}

// Bytes that start on a sector boundary, as transfers that bypass the system's cache need.
class AlignedBlock {
 public:
  AlignedBlock() = default;
  AlignedBlock(AlignedBlock&&) = default;

  [[nodiscard]] bool Allocate(std::int64_t size, int alignment) {
    if (size < 1 || !memory_.TryResize(size + alignment - 1)) return false;
    const auto misalignment = reinterpret_cast<std::uintptr_t>(memory_.Get()) % alignment;
    bytes_ = memory_.Bytes().subspan((alignment - misalignment) % alignment,
                                     static_cast<std::size_t>(size));
    return true;
  }

  std::span<std::uint8_t> Bytes() const { return bytes_; }

 private:
  YVK_HeapBuffer memory_;
  std::span<std::uint8_t> bytes_;
};

// A block with the record and event of one overlapped transfer. It must neither move nor die
// while the transfer is in flight.
class OverlappedBlock {
 public:
  [[nodiscard]] bool Allocate(std::int64_t size, int alignment) {
    event_.reset(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    return event_ && block_.Allocate(size, alignment);
  }

  std::span<std::uint8_t> Bytes() const { return block_.Bytes(); }

  // These are true when the transfer is under way or done; otherwise see GetLastError.
  bool StartRead(HANDLE file, std::int64_t offset) {
    const auto size = static_cast<DWORD>(Bytes().size());
    return Started(ReadFile(file, Bytes().data(), size, nullptr, Prepare(offset)));
  }
  bool StartWrite(HANDLE file, std::int64_t offset, DWORD size) {
    return Started(WriteFile(file, Bytes().data(), size, nullptr, Prepare(offset)));
  }

  bool HasFinished() const { return HasOverlappedIoCompleted(&overlapped_); }

  struct Outcome {
    DWORD bytes;
    DWORD error;
  };

  // Waits for the transfer that was last started.
  Outcome Finish(HANDLE file) {
    DWORD bytes = 0;
    if (!GetOverlappedResult(file, &overlapped_, &bytes, TRUE)) return {0, GetLastError()};
    return {bytes, ERROR_SUCCESS};
  }

 private:
  static bool Started(bool done) { return done || GetLastError() == ERROR_IO_PENDING; }

  OVERLAPPED* Prepare(std::int64_t offset) {
    ResetEvent(event_.get());
    overlapped_ = OverlappedAt(offset, event_.get());
    return &overlapped_;
  }

  AlignedBlock block_;
  UniqueHandle event_;
  OVERLAPPED overlapped_ = {};
};
