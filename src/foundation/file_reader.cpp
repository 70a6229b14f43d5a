#include "foundation/file_reader.h"

#include <algorithm>

#include "foundation/io_block.h"
#include "foundation/read_way.h"
#include "foundation/wide_path.h"
#include "foundation/wide_text.h"

namespace {

bool IsOverlapped(ReadMode mode) {
  return mode > ReadMode::Synchronous;
}

std::int64_t BlockSize(const ReadOptions& options) {
  return RoundUp(std::max(options.blockSize, 0), kReadAlignment);
}

std::int64_t WindowSize(const ReadOptions& options) {
  return BlockSize(options) * std::max(options.blockCount, 0);
}

bool BypassesCache(const ReadOptions& options) {
  if (options.mode == ReadMode::OverlappedUnbuffered) return true;
  return options.mode == ReadMode::SynchronousUnbuffered && WindowSize(options) > 0 &&
         options.mapBelow == 0;
}

DWORD OpenFlags(const ReadOptions& options) {
  return FILE_ATTRIBUTE_NORMAL | (IsOverlapped(options.mode) ? FILE_FLAG_OVERLAPPED : 0) |
         (BypassesCache(options) ? FILE_FLAG_NO_BUFFERING : 0);
}

}  // namespace

YVK_FileReader::YVK_FileReader(const char* path, const ReadOptions& options) {
  if (path) Open(path, OpenFlags(options));
  if (file_ && QuerySize()) way_ = ChooseWay(options);
  if (way_) return;
  file_.reset();
  size_ = 0;
}

YVK_FileReader::~YVK_FileReader() = default;

std::int64_t YVK_FileReader::GetSize() {
  if (IsOpen() && sizeMayChange_) QuerySize();
  return size_;
}

bool YVK_FileReader::SetPosition(std::int64_t position) {
  if (!IsOpen()) return false;
  position_ = std::clamp<std::int64_t>(position, 0, GetSize());
  way_->OnSeek(position_);
  return true;
}

int YVK_FileReader::Read(void* buffer, int count) {
  if (!IsOpen() || count < 1) return 0;
  const std::span out(static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(count));
  const int delivered = static_cast<int>(way_->Read(position_, out, GetSize()));
  position_ += delivered;
  return delivered;
}

void YVK_FileReader::Open(const char* path, DWORD flags) {
  // Writers are tolerated only when one already has the file.
  const auto openWith = [&](auto createFile, const auto* name) {
    const auto open = [&](DWORD share) {
      return NullIfInvalid(
          createFile(name, GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr));
    };
    file_.reset(open(FILE_SHARE_READ));
    sizeMayChange_ = !file_ && GetLastError() == ERROR_SHARING_VIOLATION;
    if (sizeMayChange_) file_.reset(open(FILE_SHARE_READ | FILE_SHARE_WRITE));
  };

  if (YVK_FileIO_NeedsWidePath(path)) {
    if (const WideText wide = WideText::Path(path)) openWith(CreateFileW, wide.Get());
  }
  if (!file_) openWith(CreateFileA, path);
}

bool YVK_FileReader::QuerySize() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file_.get(), &size) || size.QuadPart < 0) return false;
  size_ = size.QuadPart;
  return true;
}

std::unique_ptr<ReadWay> YVK_FileReader::ChooseWay(const ReadOptions& options) {
  const HANDLE file = file_.get();
  const bool aligned = BypassesCache(options);
  if (IsOverlapped(options.mode)) {
    return MakeReadAheadWay(file, BlockSize(options), options.blockCount, aligned);
  }
  if (size_ < options.mapBelow) {
    const auto size = static_cast<std::uint32_t>(size_);
    auto way = size >= options.mapFrom ? MakeMappedWay(file, size) : MakeWholeFileWay(file, size);
    if (way) {
      sizeMayChange_ = false;
      return way;
    }
  }
  if (auto way = MakeBlockWay(file, WindowSize(options), aligned)) return way;
  // The caller's own buffers would not be aligned.
  return aligned ? nullptr : MakePlainWay(file);
}
