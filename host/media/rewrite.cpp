/*
 * Builds a file's new contents as a list of pieces and writes them out. Keep and Add append pieces
 * and advance size_, so that the pieces lie end to end in the new file. TryInPlace asks AsPatch
 * whether the difference fits one disk block and writes just that; WriteNewFile sends all pieces
 * through Produce into a fresh file. Both flush to the disk before they report success.
 */
#include "host/media/rewrite.h"

#ifdef _WIN32
#include <io.h>

#include "foundation/utf8_files.h"
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <utility>

namespace host {
namespace {

constexpr std::uint64_t kDiskBlockSize = 4096;
constexpr std::uint64_t kCopyBlockSize = 1 << 20;
constexpr std::uint64_t kNewPadding = 1024;
constexpr std::uint64_t kMaxKeptPadding = 64 << 10;

bool Write(const StdioFile& file, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// The caller deletes the old file next, so the new one must really be on the disk.
bool FlushToDisk(const StdioFile& file) {
#ifdef _WIN32
  // The order counts: fflush hands the C library's buffer to the system, and only then can _commit
  // put it on the disk.
  return std::fflush(file.get()) == 0 && _commit(_fileno(file.get())) == 0;
#else
  return std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
#endif
}

void Remove(const std::string& path) {
#ifdef _WIN32
  YVK_DeleteFileUTF8(path.c_str());
#else
  std::remove(path.c_str());
#endif
}

}  // namespace

void Rewrite::Keep(std::uint64_t begin, std::uint64_t end) {
  // An empty or reversed range adds nothing, which also keeps the subtraction below from wrapping.
  if (end <= begin) return;
  pieces_.push_back({size_, end - begin, begin, {}});
  size_ += end - begin;
}

void Rewrite::Add(std::string bytes) {
  // Taken before the move below, which leaves the size of `bytes` unspecified.
  const std::uint64_t size = bytes.size();
  pieces_.push_back({size_, size, std::nullopt, std::move(bytes)});
  size_ += size;
}

void Rewrite::Add(const Rewrite& other) {
  // The positions in `other` start at 0 and shift by the size so far: behind an 8-byte header, a
  // piece at 4 lands at 12. So size_ may grow only after the loop.
  for (const Piece& piece : other.pieces_) pieces_.emplace_back(piece).position += size_;
  size_ += other.size_;
}

// The one block of the disk in which the new contents differ; no bytes when they differ nowhere.
std::optional<Rewrite::Patch> Rewrite::AsPatch(ByteSource& source) const {
  if (size_ != source.Size()) return std::nullopt;
  Patch patch;
  for (const Piece& piece : pieces_) {
    // A kept range must stay where it was. New bytes have no old position and pass this test.
    if (piece.oldPosition.value_or(piece.position) != piece.position) return std::nullopt;
    const auto old = source.Read(piece.position, piece.bytes.size());
    if (!old) return std::nullopt;

    for (std::size_t i = 0; i < old->size(); ++i) {
      if ((*old)[i] == piece.bytes[i]) continue;
      const std::uint64_t position = piece.position + i;
      if (patch.bytes.empty()) {
        // The patch starts at the first difference and runs to the end of its block. At 5000 that
        // is 4096 - 904 = 3192 bytes, so a second difference at 8192 is out of reach and ends the
        // attempt.
        patch = {position, source.ReadAtMost(position, kDiskBlockSize - position % kDiskBlockSize)};
      }
      // Pieces are visited in ascending position, so this subtraction cannot go below zero.
      if (position - patch.position >= patch.bytes.size()) return std::nullopt;
      patch.bytes[position - patch.position] = piece.bytes[i];
    }
  }
  return patch;
}

bool Rewrite::TryInPlace(ByteSource& source, const std::string& path) const {
  const auto patch = AsPatch(source);
  if (!patch) return false;
  // This mode keeps the old contents, where "wb" would empty the file.
  const StdioFile file = OpenStdioFile(path, "r+b");
  return file && SeekStdioFile(file, patch->position) && Write(file, patch->bytes) &&
         FlushToDisk(file);
}

bool Rewrite::Produce(ByteSource& source,
                      const std::function<bool(std::string_view)>& write) const {
  for (const auto& [position, size, oldPosition, bytes] : pieces_) {
    if (!oldPosition && !write(bytes)) return false;
    // A kept range of 2.5 MiB goes out as blocks of 1, 1 and 0.5 MiB, so that long audio is not
    // held in memory whole.
    for (std::uint64_t done = 0; oldPosition && done < size; done += kCopyBlockSize) {
      const auto block = source.Read(*oldPosition + done, std::min(kCopyBlockSize, size - done));
      if (!block || !write(*block)) return false;
    }
  }
  return true;
}

bool Rewrite::WriteNewFile(ByteSource& source, const std::string& path) const {
  // Returning before anything is created also keeps the Remove below away from a file that was
  // already there.
  if (OpenStdioFile(path, "rb")) return false;
  StdioFile file = OpenStdioFile(path, "wb");
  if (!file) return false;
  const auto write = [&](std::string_view bytes) { return Write(file, bytes); };
  if (Produce(source, write) && FlushToDisk(file)) return true;
  // The file is closed first because Windows normally refuses to delete one that is still open.
  file.reset();
  Remove(path);
  return false;
}

std::uint64_t PaddedSize(std::uint64_t needed, std::uint64_t oldSize) {
  // With 4096 bytes of old room, 3000 needed bytes get 4096, but 5000 get 6024. Old room of 100000
  // would waste 97000 bytes on them, more than the 65536 allowed, so 3000 then get 4024. Comparing
  // first keeps the subtraction from wrapping.
  return needed <= oldSize && oldSize - needed <= kMaxKeptPadding ? oldSize : needed + kNewPadding;
}

}  // namespace host
