// Random access to the bytes of a media file, on disk or in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tags/stdio_file.h"

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  virtual std::uint64_t Size() const = 0;

  // All of the range, or nothing. The range is checked before any memory is taken for it.
  std::optional<std::string> Read(std::uint64_t offset, std::uint64_t count);
  // As much of the range as exists; empty after a read error.
  std::string ReadAtMost(std::uint64_t offset, std::uint64_t count);

 private:
  // The range lies inside the source.
  virtual bool Fill(std::uint64_t offset, std::span<char> buffer) = 0;
};

// Borrows its bytes.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

  std::uint64_t Size() const override { return bytes_.size(); }

 private:
  bool Fill(std::uint64_t offset, std::span<char> buffer) override;

  std::string_view bytes_;
};

// A file that does not open is empty.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path);

  std::uint64_t Size() const override { return size_; }

 private:
  bool Fill(std::uint64_t offset, std::span<char> buffer) override;

  StdioFile file_;
  std::uint64_t size_ = 0;
};
