// The new contents of a file, as ranges of the old file and new bytes between them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/byte_source.h"

namespace host {

class Rewrite {
 public:
  // Both append.
  void Keep(std::uint64_t begin, std::uint64_t end);
  void Add(std::string bytes);
  void Add(const Rewrite& other);

  std::uint64_t Size() const { return size_; }

  // Changes the file itself, but only when that takes a single write inside one block of the disk:
  // an interruption then leaves the old tags or the new ones.
  bool TryInPlace(ByteSource& source, const std::string& path) const;

  // Refuses a path that exists, and leaves nothing behind when it fails.
  bool WriteNewFile(ByteSource& source, const std::string& path) const;

  // Hands the new contents to `write` block by block; false when a read or a write fails.
  bool Produce(ByteSource& source, const std::function<bool(std::string_view)>& write) const;

 private:
  struct Piece {
    std::uint64_t position;  // In the new file.
    std::uint64_t size;
    std::optional<std::uint64_t> oldPosition;  // Of a kept range.
    std::string bytes;
  };

  struct Patch {
    std::uint64_t position = 0;
    std::string bytes;
  };

  std::optional<Patch> AsPatch(ByteSource& source) const;

  std::vector<Piece> pieces_;
  std::uint64_t size_ = 0;
};

// The room to give tags of `needed` bytes: their old room if that suits, so that the audio stays
// where it is, and otherwise a little more than they need.
std::uint64_t PaddedSize(std::uint64_t needed, std::uint64_t oldSize);

}  // namespace host
