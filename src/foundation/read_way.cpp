/*
 * Serves reads at absolute file positions in one of several ways: from a mapped view, from a heap
 * copy of the whole file, straight from the system, or through a buffered window. The Make
 * functions that need memory or a mapping return null when they cannot get it, so a caller can
 * turn to another way. File handles are borrowed and never closed here, and the ways that keep one
 * need it open as long as they read.
 */
#include "foundation/read_way.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/io_block.h"

namespace {

// Varies the size of the first read after a seek from reader to reader, so that readers which
// seek together do not all refill at the same moment afterwards.
unsigned gReadAheadToggle = 0;

std::size_t ReadAt(HANDLE file, std::int64_t position, std::span<std::uint8_t> out) {
  OVERLAPPED at = OverlappedAt(position);
  DWORD count = 0;
  // The offset comes from the OVERLAPPED, not from the file pointer. A failed read counts as 0
  // bytes, and so does one at the end of the file.
  return ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &count, &at) ? count : 0;
}

// The whole file in memory that `Owner` keeps alive.
template <class Owner>
class MemoryWay final : public ReadWay {
 public:
  MemoryWay(Owner owner, std::uint32_t size)
      : owner_(std::move(owner)), bytes_(static_cast<const std::uint8_t*>(owner_.get()), size) {}

  std::size_t Read(std::int64_t position, std::span<std::uint8_t> out, std::int64_t) override {
    return CopyFromOffset(bytes_, position, out);
  }

 private:
  // Must stay declared before `bytes_`, whose initialiser asks the owner, already moved in, for
  // its address.
  Owner owner_;
  std::span<const std::uint8_t> bytes_;
};

class PlainWay final : public ReadWay {
 public:
  explicit PlainWay(HANDLE file) : file_(file) {}

  std::size_t Read(std::int64_t position, std::span<std::uint8_t> out, std::int64_t) override {
    return ReadAt(file_, position, out);
  }

 private:
  HANDLE file_;
};

class BlockWay final : public ReadWay {
 public:
  BlockWay(HANDLE file, AlignedBlock block, bool aligned)
      : file_(file), block_(std::move(block)), aligned_(aligned) {}

  std::size_t Read(std::int64_t position, std::span<std::uint8_t> out, std::int64_t) override {
    std::size_t copied = 0;
    while (copied < out.size()) {
      const std::int64_t next = position + copied;
      if (!Holds(next)) Refill(next);
      // The refill brought nothing at this position, because the file ends or the read failed.
      // Without this check the loop would never end.
      if (!Holds(next)) break;
      copied += CopyFromOffset(window_, next - windowStart_, out.subspan(copied));
    }
    return copied;
  }

  void OnSeek(std::int64_t position) override {
    // A seek inside the window costs no read and leaves the next refill at full size.
    if (Holds(position)) return;
    window_ = {};
    justSeeked_ = true;
  }

 private:
  bool Holds(std::int64_t position) const {
    return position >= windowStart_ && position - windowStart_ < std::ssize(window_);
  }

  void Refill(std::int64_t position) {
    // Rounding down puts the start before `position` by less than one alignment unit, so even the
    // smallest refill, one unit, can reach it.
    windowStart_ = aligned_ ? RoundDown(position, kReadAlignment) : position;
    const auto room = block_.Bytes().first(NextReadSize());
    window_ = room.first(ReadAt(file_, windowStart_, room));
  }

  std::size_t NextReadSize() {
    constexpr std::size_t kBlocksForAnEighth = 8;
    const std::size_t blocks = block_.Bytes().size() / kReadAlignment;
    // The exchange clears the flag, so only the first refill after a seek is shortened. A single
    // block cannot be halved and is read whole.
    if (!std::exchange(justSeeked_, false) || blocks == 1) return blocks * kReadAlignment;
    // With 16 blocks successive calls give 16, 8, 4 and 2; with 4 blocks they alternate between 4
    // and 2. The lower limit on halvings for small windows keeps the result from reaching zero.
    const unsigned halvings = gReadAheadToggle++ % (blocks < kBlocksForAnEighth ? 2 : 4);
    return (blocks >> halvings) * kReadAlignment;
  }

  HANDLE file_;
  AlignedBlock block_;
  bool aligned_;
  bool justSeeked_ = true;
  std::int64_t windowStart_ = 0;
  std::span<const std::uint8_t> window_;
};

}  // namespace

std::unique_ptr<ReadWay> MakeMappedWay(HANDLE file, std::uint32_t size) {
  // The view keeps the mapping alive.
  const UniqueHandle mapping(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
  UniqueMappedView view(mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size)
                                : nullptr);
  if (!view) return nullptr;
  return std::make_unique<MemoryWay<UniqueMappedView>>(std::move(view), size);
}

std::unique_ptr<ReadWay> MakeWholeFileWay(HANDLE file, std::uint32_t size) {
  using Copy = UniqueResource<void*, std::free>;
  Copy copy(size > 0 ? std::malloc(size) : nullptr);
  // A short read gives null too, so a partial copy is never served as the whole file.
  if (!copy || ReadAt(file, 0, {static_cast<std::uint8_t*>(copy.get()), size}) != size) {
    return nullptr;
  }
  return std::make_unique<MemoryWay<Copy>>(std::move(copy), size);
}

std::unique_ptr<ReadWay> MakePlainWay(HANDLE file) {
  return std::make_unique<PlainWay>(file);
}

std::unique_ptr<ReadWay> MakeBlockWay(HANDLE file, std::int64_t windowSize, bool aligned) {
  AlignedBlock block;
  if (!block.Allocate(windowSize, kReadAlignment)) return nullptr;
  return std::make_unique<BlockWay>(file, std::move(block), aligned);
}

std::size_t CopyFromOffset(std::span<const std::uint8_t> source, std::int64_t offset,
                           std::span<std::uint8_t> out) {
  // Offsets outside the source copy nothing. Otherwise the shorter side decides: 10 source bytes,
  // offset 7 and room for 5 give 3.
  if (offset < 0 || std::cmp_greater_equal(offset, source.size())) return 0;
  const auto rest = source.subspan(static_cast<std::size_t>(offset));
  const std::size_t count = std::min(rest.size(), out.size());
  std::memcpy(out.data(), rest.data(), count);
  return count;
}
