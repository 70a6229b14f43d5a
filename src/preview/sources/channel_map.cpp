/*
 * Keeps the routing as one two-word row of bits per source and turns it into a blob and back.
 * Shrinking a count leaves the old bits in place, so the count setters decide what a row or column
 * holds when it comes into use. Deserialize sets the counts through the same setters before it
 * overwrites the rows with the stored words.
 */
#include "preview/sources/channel_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/byte_reader.h"

namespace {

constexpr int kBitsPerWord = 64;
constexpr int32_t kAllMidiChannels = (1 << kMidiChannels) - 1;

// A blob is this header, then the first word of every row in use, then if needed every second word.
struct BlobHeader {
  static constexpr uint32_t kFormat = 1000;

  uint32_t format = kFormat;
  int32_t outputCount = 0;
  int32_t sourceCount = 0;
};
// Serialize copies the raw bytes of the struct and Deserialize reads little-endian fields, so
// padding or another byte order would break the format.
static_assert(sizeof(BlobHeader) == 12 && std::endian::native == std::endian::little);

bool IsChannel(int index) {
  return index >= 0 && index < PreviewChannelMap::kMaxChannels;
}

// Gives the bit inside a word; the caller picks the word. Output 70 is bit 6 of word 1.
uint64_t BitOf(int output) {
  return uint64_t{1} << (output % kBitsPerWord);
}

template <typename Value>
void Append(std::vector<uint8_t>& blob, const Value& value) {
  blob.resize(blob.size() + sizeof value);
  std::memcpy(&blob[blob.size() - sizeof value], &value, sizeof value);
}

}  // namespace

bool PreviewChannelMap::IsRouted(int source, int output) const {
  return IsChannel(source) && IsChannel(output) &&
         (rows[source][output / kBitsPerWord] & BitOf(output)) != 0;
}

void PreviewChannelMap::SetRouted(int source, int output, bool on) {
  if (!IsChannel(source) || !IsChannel(output)) return;
  uint64_t& word = rows[source][output / kBitsPerWord];
  word = on ? word | BitOf(output) : word & ~BitOf(output);
}

void PreviewChannelMap::ClearRow(int source) {
  if (IsChannel(source)) std::ranges::fill(rows[source], 0);
}

void PreviewChannelMap::SetIdentity() {
  for (int source = 0; source < kMaxChannels; ++source) {
    ClearRow(source);
    SetRouted(source, source, true);
  }
}

void PreviewChannelMap::SetSourceCount(int count) {
  count = std::clamp(count, 0, kMaxChannels);
  // Only rows that come into use are reset. With 2 outputs, growing from 1 source to 4 feeds
  // output 1 from row 1 and leaves rows 2 and 3 empty.
  for (int source = sourceCount; source < count; ++source) {
    ClearRow(source);
    SetRouted(source, source, source < outputCount);
  }
  sourceCount = count;
}

void PreviewChannelMap::SetOutputCount(int count, bool fillDiagonal) {
  if (fillDiagonal) {
    // The rows bound the fill: going from 2 outputs to 6 with 4 sources sets only outputs 2 and 3.
    const int end = std::min<int>(count, sourceCount);
    for (int output = std::max<int>(outputCount, 0); output < end; ++output) {
      SetRouted(output, output, true);
    }
  }
  outputCount = count;
}

void PreviewChannelMap::SetRows(std::span<const Row> newRows) {
  const int count = static_cast<int>(std::min<size_t>(newRows.size(), kMaxChannels));
  for (int source = 0; source < count; ++source) std::ranges::copy(newRows[source], rows[source]);
  for (int source = count; source < kMaxChannels; ++source) ClearRow(source);
  sourceCount = outputCount = count;
}

bool PreviewChannelMap::IsIdentity() const {
  if (sourceCount != outputCount) return false;
  for (int source = 0; source < sourceCount; ++source) {
    const int outputsFed = std::popcount(rows[source][0]) + std::popcount(rows[source][1]);
    if (outputsFed != 1 || !IsRouted(source, source)) return false;
  }
  return true;
}

bool PreviewChannelMap::IsDefault() const {
  // A MIDI layout is 1 by 16, so IsIdentity would refuse it for its unequal counts.
  return HasMidiLayout() ? MidiChannelMask() == kAllMidiChannels : IsIdentity();
}

int32_t PreviewChannelMap::MidiChannelMask() const {
  return static_cast<int32_t>(rows[0][0] & kAllMidiChannels);
}

int PreviewChannelMap::WordsPerRow() const {
  return outputCount > kBitsPerWord ? 2 : 1;
}

std::span<const uint8_t> PreviewChannelMap::Serialize() {
  blob_.clear();
  Append(blob_, BlobHeader{.outputCount = outputCount, .sourceCount = sourceCount});
  // 2 sources take 12 + 2 x 8 = 28 bytes with up to 64 outputs, and 44 with more.
  for (int word = 0; word < WordsPerRow(); ++word) {
    for (int source = 0; source < sourceCount; ++source) Append(blob_, rows[source][word]);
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
    // Checked once for a whole pass, so the reads below cannot run out. A blob that ends after the
    // first words still counts as read.
    if (in.Remaining() / sizeof(uint64_t) < *sources) return word > 0;
    for (int source = 0; source < static_cast<int>(*sources); ++source) {
      const uint64_t bits = *in.ReadU64LE();
      // Rows beyond the clamped count are read and dropped, which keeps the second words in step.
      if (source < sourceCount) rows[source][word] = bits;
    }
  }
  return true;
}
