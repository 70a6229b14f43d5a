#include "preview/sources/channel_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/byte_reader.h"

namespace {

using Row = PreviewChannelMap::Row;

constexpr int kBitsPerWord = 64;
constexpr int32_t kAllMidiChannels = (1 << kMidiChannels) - 1;

// A blob is this header, then the first word of every row in use, then if needed every second word.
struct BlobHeader {
  static constexpr int32_t kFormat = 1000;

  int32_t format = kFormat;
  int32_t outputCount = 0;
  int32_t sourceCount = 0;
};
static_assert(sizeof(BlobHeader) == 12 && std::endian::native == std::endian::little);

bool IsChannel(int index) {
  return index >= 0 && index < PreviewChannelMap::kMaxChannels;
}

uint64_t BitOf(int output) {
  return uint64_t{1} << (output % kBitsPerWord);
}

Row DiagonalRow(int source) {
  Row row{};
  row[source / kBitsPerWord] = BitOf(source);
  return row;
}

template <typename Value>
void Append(std::vector<uint8_t>& blob, const Value& value) {
  blob.resize(blob.size() + sizeof value);
  std::memcpy(&blob[blob.size() - sizeof value], &value, sizeof value);
}

}  // namespace

bool PreviewChannelMap::IsRouted(int source, int output) const {
  return IsChannel(source) && IsChannel(output) &&
         (rows_[source][output / kBitsPerWord] & BitOf(output)) != 0;
}

void PreviewChannelMap::SetRouted(int source, int output, bool on) {
  if (!IsChannel(source) || !IsChannel(output)) return;
  uint64_t& word = rows_[source][output / kBitsPerWord];
  word = on ? word | BitOf(output) : word & ~BitOf(output);
}

void PreviewChannelMap::ClearRow(int source) {
  if (IsChannel(source)) rows_[source] = {};
}

void PreviewChannelMap::SetIdentity() {
  for (int source = 0; source < kMaxChannels; ++source) rows_[source] = DiagonalRow(source);
}

void PreviewChannelMap::SetSourceCount(int count) {
  count = std::clamp(count, 0, kMaxChannels);
  for (int source = sourceCount_; source < count; ++source) {
    ClearRow(source);
    SetRouted(source, source, source < outputCount_);
  }
  sourceCount_ = count;
}

void PreviewChannelMap::SetOutputCount(int count, bool fillDiagonal) {
  if (fillDiagonal) {
    const int end = std::min<int>(count, sourceCount_);
    for (int output = std::max<int>(outputCount_, 0); output < end; ++output) {
      SetRouted(output, output, true);
    }
  }
  outputCount_ = count;
}

void PreviewChannelMap::SetRows(std::span<const Row> rows) {
  rows = rows.first(std::min(rows.size(), rows_.size()));
  std::fill(std::ranges::copy(rows, rows_.begin()).out, rows_.end(), Row{});
  sourceCount_ = outputCount_ = static_cast<int32_t>(rows.size());
}

bool PreviewChannelMap::IsIdentity() const {
  if (sourceCount_ != outputCount_) return false;
  for (int source = 0; source < sourceCount_; ++source) {
    if (rows_[source] != DiagonalRow(source)) return false;
  }
  return true;
}

bool PreviewChannelMap::IsDefault() const {
  return HasMidiLayout() ? MidiChannelMask() == kAllMidiChannels : IsIdentity();
}

int32_t PreviewChannelMap::MidiChannelMask() const {
  return static_cast<int32_t>(rows_[0][0] & kAllMidiChannels);
}

int PreviewChannelMap::WordsPerRow() const {
  return outputCount_ > kBitsPerWord ? 2 : 1;
}

std::span<const uint8_t> PreviewChannelMap::Serialize() {
  blob_.clear();
  Append(blob_, BlobHeader{.outputCount = outputCount_, .sourceCount = sourceCount_});
  for (int word = 0; word < WordsPerRow(); ++word) {
    for (int source = 0; source < sourceCount_; ++source) Append(blob_, rows_[source][word]);
  }
  return blob_;
}

bool PreviewChannelMap::Deserialize(std::span<const uint8_t> blob) {
  ByteReader in(blob);
  const auto format = in.ReadU32LE();
  const auto outputs = in.ReadU32LE();
  const auto sources = in.ReadU32LE();
  if (!sources || format != BlobHeader::kFormat) return false;

  SetSourceCount(static_cast<int32_t>(*sources));
  SetOutputCount(static_cast<int32_t>(*outputs), true);
  for (int word = 0; word < WordsPerRow(); ++word) {
    if (in.Remaining() / sizeof(uint64_t) < *sources) return word > 0;
    for (int source = 0; source < static_cast<int>(*sources); ++source) {
      const uint64_t bits = *in.ReadU64LE();
      if (source < sourceCount_) rows_[source][word] = bits;
    }
  }
  return true;
}
