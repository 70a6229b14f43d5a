/*
 * Reads ranges of bytes from memory or a file. Read checks the range and allocates, so a source's
 * Fill only has to copy.
 */
#include "tags/byte_source.h"

#include <algorithm>
#include <cstdio>
#include <new>

std::optional<std::string> ByteSource::Read(std::uint64_t offset, std::uint64_t count) try {
  std::string bytes;
  // Subtracting from the size, once the offset is known to lie within it, avoids the wrap-around
  // that offset + count could have.
  if (offset > Size() || count > Size() - offset || count > bytes.max_size()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(count));
  if (count > 0 && !Fill(offset, bytes)) return std::nullopt;
  return bytes;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

std::string ByteSource::ReadAtMost(std::uint64_t offset, std::uint64_t count) {
  if (offset >= Size()) return {};
  return Read(offset, std::min(count, Size() - offset)).value_or("");
}

bool MemorySource::Fill(std::uint64_t offset, std::span<char> buffer) {
  bytes_.copy(buffer.data(), buffer.size(), static_cast<std::size_t>(offset));
  return true;
}

FileSource::FileSource(const std::string& path) : file_(OpenStdioFile(path, "rb")) {
  // This leaves the position at the end, so Fill must seek before each read. A failed ftello64
  // gives -1, which becomes size 0.
  if (file_ && fseeko64(file_.get(), 0, SEEK_END) == 0) {
    size_ = std::max<std::int64_t>(ftello64(file_.get()), 0);
  }
}

bool FileSource::Fill(std::uint64_t offset, std::span<char> buffer) {
  return SeekStdioFile(file_, offset) &&
         std::fread(buffer.data(), 1, buffer.size(), file_.get()) == buffer.size();
}
