#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/io_block.h"
#include "foundation/read_way.h"

namespace {

struct YVK_FileReadRequest {
  OverlappedBlock block;
  std::int64_t offset = 0;
  // What the read delivered, once it has been waited for.
  std::optional<std::span<const std::uint8_t>> data;
};

// The requests form a ring. Those that have been started read consecutive blocks of the file; the
// oldest is served to the caller and then started again for the next block ahead.
class ReadAheadWay final : public ReadWay {
 public:
  ReadAheadWay(HANDLE file, std::int64_t blockSize, int blockCount, bool aligned)
      : file_(file), blockSize_(blockSize), aligned_(aligned), requests_(blockCount) {}
  ~ReadAheadWay() override { RetireAll(); }

  bool Allocate() {
    return std::ranges::all_of(requests_, [this](YVK_FileReadRequest& request) {
      return request.block.Allocate(blockSize_, kReadAlignment);
    });
  }

  std::size_t Read(std::int64_t position, std::span<std::uint8_t> out,
                   std::int64_t fileSize) override {
    std::size_t copied = 0;
    while (copied < out.size() && position < fileSize) {
      const auto room = out.subspan(copied);
      const auto wanted = std::min<std::int64_t>(std::ssize(room), fileSize - position);
      const std::size_t count = Serve(position, room.first(wanted), fileSize);
      copied += count;
      position += count;
      if (count == 0 || readFailed_) return copied;
    }
    if (startedCount_ > 0) StartNext(fileSize);
    return copied;
  }

  void OnSeek(std::int64_t) override { readFailed_ = false; }

 private:
  YVK_FileReadRequest& Started(std::size_t index) {
    return requests_[(oldest_ + index) % requests_.size()];
  }

  // Copies from the one block that holds `position`.
  std::size_t Serve(std::int64_t position, std::span<std::uint8_t> out, std::int64_t fileSize) {
    while (startedCount_ > 0 && !Covers(Started(0), position)) RetireOldest();
    if (startedCount_ > 0) {
      StartNext(fileSize);
      if (const std::size_t count = CopyFromOldest(position, out)) return count;
      // The block ends too early, but the file may have grown since it was read.
      RetireAll();
    }
    readAheadPosition_ = aligned_ ? RoundDown(position, kReadAlignment) : position;
    StartNext(fileSize);
    return startedCount_ > 0 ? CopyFromOldest(position, out) : 0;
  }

  bool Covers(const YVK_FileReadRequest& request, std::int64_t position) const {
    return position >= request.offset && position < request.offset + blockSize_;
  }

  void StartNext(std::int64_t fileSize) {
    if (startedCount_ == requests_.size() || readAheadPosition_ >= fileSize) return;
    YVK_FileReadRequest& request = Started(startedCount_);
    request.offset = readAheadPosition_;
    request.data.reset();
    if (!request.block.StartRead(file_, request.offset)) {
      readFailed_ = true;
      return;
    }
    readAheadPosition_ += blockSize_;
    ++startedCount_;
  }

  std::span<const std::uint8_t> Await(YVK_FileReadRequest& request) {
    if (!request.data)
      request.data = request.block.Bytes().first(request.block.Finish(file_).bytes);
    return *request.data;
  }

  std::size_t CopyFromOldest(std::int64_t position, std::span<std::uint8_t> out) {
    const auto data = Await(Started(0));
    if (data.empty()) readFailed_ = true;
    return CopyFromOffset(data, position - Started(0).offset, out);
  }

  // The system writes into a request until its read has ended, wanted or not.
  void RetireOldest() {
    Await(Started(0));
    oldest_ = (oldest_ + 1) % requests_.size();
    --startedCount_;
  }

  void RetireAll() {
    while (startedCount_ > 0) RetireOldest();
  }

  HANDLE file_;
  std::int64_t blockSize_;
  bool aligned_;
  std::vector<YVK_FileReadRequest> requests_;
  std::size_t oldest_ = 0;
  std::size_t startedCount_ = 0;
  std::int64_t readAheadPosition_ = 0;
  // Until the next seek, a Read ends after one block.
  bool readFailed_ = false;
};

}  // namespace

std::unique_ptr<ReadWay> MakeReadAheadWay(HANDLE file, std::int64_t blockSize, int blockCount,
                                          bool aligned) {
  if (blockSize < 1 || blockCount < 1 || blockSize * blockCount > INT32_MAX) return nullptr;
  auto way = std::make_unique<ReadAheadWay>(file, blockSize, blockCount, aligned);
  if (!way->Allocate()) return nullptr;
  return way;
}
