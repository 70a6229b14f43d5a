#include "foundation/file_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/file_reader.h"
#include "foundation/io_block.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"

struct YVK_FileWriteBuffer {
  OverlappedBlock block;
  std::int64_t offset = 0;
  std::size_t fill = 0;
  int retries = 0;
};

namespace {

constexpr int kSectorSize = 4096;
constexpr int kMaxRetries = 4;
constexpr int kCopyChunkSize = 32768;

// The end of an existing file need not lie on a sector boundary.
WriteMode EffectiveMode(const WriteOptions& options) {
  const bool appendsUnbuffered = options.append && options.mode == WriteMode::Unbuffered;
  return appendsUnbuffered ? WriteMode::WriteThrough : options.mode;
}

std::int64_t EffectiveBufferSize(WriteMode mode, int size) {
  return mode == WriteMode::Unbuffered ? RoundUp(std::max(size, 1), kSectorSize) : size;
}

DWORD OpenFlags(WriteMode mode) {
  DWORD flags = FILE_ATTRIBUTE_NORMAL;
  if (mode != WriteMode::Synchronous) flags |= FILE_FLAG_OVERLAPPED;
  if (mode >= WriteMode::WriteThrough) flags |= FILE_FLAG_WRITE_THROUGH;
  if (mode == WriteMode::Unbuffered) flags |= FILE_FLAG_NO_BUFFERING;
  return flags;
}

template <class T>
T TakeFirst(std::vector<T>& list) {
  T first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

}  // namespace

YVK_FileWriter::YVK_FileWriter(const char* path, const WriteOptions& options)
    : mode_(EffectiveMode(options)),
      bufferSize_(EffectiveBufferSize(mode_, options.bufferSize)),
      maxBuffers_(options.maxBuffers) {
  if (!path) return;
  // Buffers come first: a writer that cannot work must not empty an existing file.
  if (mode_ != WriteMode::Synchronous) {
    for (int i = 0; i < std::max(options.minBuffers, 1); ++i) {
      if (!AddBuffer()) return;
    }
  }
  Open(path, options);
}

YVK_FileWriter::~YVK_FileWriter() {
  static_cast<void>(Flush());
}

int YVK_FileWriter::Write(const void* data, int count) {
  if (!IsOpen() || failed_ || count < 1) return 0;
  std::span rest(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(count));
  if (mode_ == WriteMode::Synchronous) return WriteSynchronously(rest);

  while (!rest.empty() && ProvideBuffer()) {
    YVK_FileWriteBuffer& buffer = *availableBuffers_.front();
    const auto room = buffer.block.Bytes().subspan(buffer.fill);
    const auto piece = rest.first(std::min(rest.size(), room.size()));
    std::ranges::copy(piece, room.begin());
    buffer.fill += piece.size();
    rest = rest.subspan(piece.size());
    if (piece.size() == room.size()) IssueFilledBuffer();
  }
  return failed_ ? 0 : count;
}

bool YVK_FileWriter::Flush() {
  if (!IsOpen()) return false;
  const std::size_t fill = availableBuffers_.empty() ? 0 : availableBuffers_.front()->fill;
  if (fill > 0 && !failed_) {
    if (mode_ == WriteMode::Unbuffered && fill % kSectorSize != 0) {
      FlushPartialSector();
    } else {
      IssueFilledBuffer();
    }
  }
  CompletePending();
  return !failed_;
}

bool YVK_FileWriter::AddBuffer() {
  auto buffer = std::make_unique<YVK_FileWriteBuffer>();
  if (!buffer->block.Allocate(bufferSize_, kSectorSize)) return false;
  availableBuffers_.push_back(std::move(buffer));
  return true;
}

void YVK_FileWriter::Open(const char* path, const WriteOptions& options) {
  const DWORD access = GENERIC_WRITE | (mode_ == WriteMode::Synchronous ? 0 : GENERIC_READ);
  const DWORD share = FILE_SHARE_READ | (options.shareWrite ? FILE_SHARE_WRITE : 0);
  const DWORD disposition = options.append ? OPEN_ALWAYS : CREATE_ALWAYS;
  file_.reset(NullIfInvalid(
      YVK_CreateFileUTF8(path, access, share, nullptr, disposition, OpenFlags(mode_))));
  if (!file_ || !options.append) return;

  if (LARGE_INTEGER size; GetFileSizeEx(file_.get(), &size)) {
    position_ = size.QuadPart;
  } else {
    file_.reset();
  }
}

int YVK_FileWriter::WriteSynchronously(std::span<const std::uint8_t> bytes) {
  OVERLAPPED at = OverlappedAt(position_);
  DWORD written = 0;
  if (!WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at)) {
    Fail(GetLastError());
  } else if (written != bytes.size()) {
    Fail(ERROR_WRITE_FAULT);
  }
  position_ += written;
  return static_cast<int>(written);
}

// Makes a buffer available: one whose write has ended if there is one, a new one while the pool
// may grow, and otherwise by waiting. False once writing has failed.
bool YVK_FileWriter::ProvideBuffer() {
  while (availableBuffers_.empty() && !failed_) {
    const bool mayGrow =
        std::ssize(pendingBuffers_) < maxBuffers_ && !pendingBuffers_.front()->block.HasFinished();
    if (!mayGrow || !AddBuffer()) CompleteOldest();
  }
  return !failed_;
}

void YVK_FileWriter::IssueFilledBuffer() {
  Buffer buffer = TakeFirst(availableBuffers_);
  buffer->offset = position_;
  position_ += buffer->fill;
  IssueWrite(std::move(buffer));
}

// Only whole sectors can be written. The padding is cut off again, and the buffer keeps its bytes
// so that a later write starts on the same boundary.
void YVK_FileWriter::FlushPartialSector() {
  YVK_FileWriteBuffer* const buffer = availableBuffers_.front().get();
  const std::size_t fill = buffer->fill;
  std::ranges::fill(buffer->block.Bytes().subspan(fill), 0);
  buffer->fill = static_cast<std::size_t>(RoundUp(fill, kSectorSize));
  IssueFilledBuffer();
  CompletePending();

  std::iter_swap(availableBuffers_.begin(),
                 std::ranges::find(availableBuffers_, buffer, &Buffer::get));
  buffer->fill = fill;
  position_ = buffer->offset;
  FILE_END_OF_FILE_INFO end = {};
  end.EndOfFile.QuadPart = position_ + fill;
  if (!failed_ && !SetFileInformationByHandle(file_.get(), FileEndOfFileInfo, &end, sizeof end)) {
    Fail(GetLastError());
  }
}

void YVK_FileWriter::IssueWrite(Buffer buffer) {
  if (buffer->block.StartWrite(file_.get(), buffer->offset, static_cast<DWORD>(buffer->fill))) {
    pendingBuffers_.push_back(std::move(buffer));
    return;
  }
  Fail(GetLastError());
  Recycle(std::move(buffer));
}

void YVK_FileWriter::CompleteOldest() {
  Buffer buffer = TakeFirst(pendingBuffers_);
  const auto [written, error] = buffer->block.Finish(file_.get());
  // Windows aborts a write when the thread that started it ends.
  if (error == ERROR_OPERATION_ABORTED && buffer->retries++ < kMaxRetries) {
    IssueWrite(std::move(buffer));
    return;
  }
  if (written != buffer->fill) Fail(error);
  Recycle(std::move(buffer));
}

void YVK_FileWriter::CompletePending() {
  while (!pendingBuffers_.empty()) CompleteOldest();
}

void YVK_FileWriter::Recycle(Buffer buffer) {
  buffer->fill = 0;
  buffer->retries = 0;
  availableBuffers_.push_back(std::move(buffer));
}

// Writes still in flight may fail as well, but the host learns of a failed file once.
void YVK_FileWriter::Fail(DWORD error) {
  if (!std::exchange(failed_, true)) YVK_ReportFailedWrite(error);
}

void YVK_ReportFailedWrite(DWORD error) {
  if (update_disk_counters) {
    update_disk_counters(0,
                         error == ERROR_DISK_FULL ? kDiskCounterDiskFull : kDiskCounterWriteFailed);
  }
}

bool YVK_CopyReaderToWriter(YVK_FileReader& reader, YVK_FileWriter& writer, std::int64_t count) {
  if (count <= 0) return count == 0;
  std::array<std::uint8_t, kCopyChunkSize> chunk;
  while (count > 0) {
    const int size = static_cast<int>(std::min<std::int64_t>(count, kCopyChunkSize));
    if (reader.Read(chunk.data(), size) != size) return false;
    if (writer.Write(chunk.data(), size) != size) return false;
    count -= size;
  }
  return writer.Flush();
}
