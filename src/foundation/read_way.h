// The ways in which YVK_FileReader gets at a file's bytes. A way borrows the reader's file handle.
// Each Make function answers null when its way cannot be had.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

// What offsets, sizes and addresses are multiples of, so that reads may bypass the system's cache.
inline constexpr int kReadAlignment = 8192;

class ReadWay {
 public:
  virtual ~ReadWay() = default;

  // Fills as much of `out` as it can from `position`, and returns that count.
  virtual std::size_t Read(std::int64_t position, std::span<std::uint8_t> out,
                           std::int64_t fileSize) = 0;
  // The next Read will be at `position`.
  virtual void OnSeek(std::int64_t /*position*/) {}
};

std::unique_ptr<ReadWay> MakeMappedWay(HANDLE file, std::uint32_t size);
std::unique_ptr<ReadWay> MakeWholeFileWay(HANDLE file, std::uint32_t size);
// One system read for each Read.
std::unique_ptr<ReadWay> MakePlainWay(HANDLE file);
// Synchronous reads into a window of `windowSize` bytes; with `aligned`, at aligned offsets only.
std::unique_ptr<ReadWay> MakeBlockWay(HANDLE file, std::int64_t windowSize, bool aligned);
// Overlapped reads that run ahead of the caller.
std::unique_ptr<ReadWay> MakeReadAheadWay(HANDLE file, std::int64_t blockSize, int blockCount,
                                          bool aligned);

// Copies what `source` holds from `offset` on, as far as `out` has room; returns the count.
std::size_t CopyFromOffset(std::span<const std::uint8_t> source, std::int64_t offset,
                           std::span<std::uint8_t> out);
