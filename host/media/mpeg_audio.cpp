/*
 * Finds the first MPEG audio frame in a range of bytes and works out the format and length of the
 * stream from it. ReadMpegFormat tries one position after another; BeginsStream accepts one when
 * the frames that should follow are really there. StreamFormat then takes the length from a frame
 * count noted in the first frame, or else estimates it from the bitrate. The readers are passed by
 * value, so looking ahead does not move the caller's position.
 */
#include "host/media/mpeg_audio.h"

#include <algorithm>

#include "foundation/byte_reader.h"

namespace host {
namespace {

// The stream is looked for at its usual place first, and only then behind some junk.
constexpr std::uint64_t kSearchSizes[] = {8 << 10, 128 << 10};
// The sync pattern alone is too common in other data.
constexpr int kFramesToConfirm = 3;

// In kbit/s, by layer and then by the header's index.
constexpr int kVersion1Bitrates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
// Serves version 2.5 as well. The zeros at both ends of a row are indexes without a usable
// bitrate, which ParseFrame rejects.
constexpr int kVersion2Bitrates[3][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
// By the header's version (2.5, none, 2, 1) and then by its index.
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000, 0}, {}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};

struct Frame {
  bool isVersion1;
  int sampleRate;
  int channels;
  int bitrate;
  int samples;
  // In bytes, with the header, so skipping this many leads to the next frame.
  int size;
};

std::optional<Frame> ParseFrame(ByteReader in) {
  const std::uint32_t header = in.ReadU32BE().value_or(0);
  const auto bits = [&](int low, int count) {
    return static_cast<int>(header >> low) & ((1 << count) - 1);
  };
  // The field counts backwards: 3 is layer 1 and 1 is layer 3. The reserved 0 gives 4 and is
  // rejected below, before it can index a table.
  const int layer = 4 - bits(17, 2);
  if (bits(21, 11) != 0x7FF || layer > 3) return std::nullopt;

  Frame frame{};
  frame.isVersion1 = bits(19, 2) == 3;
  frame.sampleRate = kSampleRates[bits(19, 2)][bits(10, 2)];
  frame.channels = bits(6, 2) == 3 ? 1 : 2;
  frame.bitrate =
      1000 * (frame.isVersion1 ? kVersion1Bitrates : kVersion2Bitrates)[layer - 1][bits(12, 4)];
  if (frame.sampleRate == 0 || frame.bitrate == 0) return std::nullopt;

  frame.samples = layer == 1 ? 384 : layer == 3 && !frame.isVersion1 ? 576 : 1152;
  const int slotSize = layer == 1 ? 4 : 1;
  // Layer 3 of version 1 at 128 kbit/s and 44100 Hz: 1152 / 8 * 128000 / 44100 gives 417, or 418
  // with the padding bit. Layer 1 counts in slots of 4 bytes.
  const int slots = frame.samples / 8 / slotSize * frame.bitrate / frame.sampleRate + bits(9, 1);
  frame.size = slots * slotSize;
  return frame;
}

// A stream too short to confirm must end exactly with a frame.
bool BeginsStream(ByteReader in, bool reachesEnd) {
  const auto first = ParseFrame(in);
  for (int count = 0; count < kFramesToConfirm; ++count) {
    const auto frame = ParseFrame(in);
    // The first pass parses the same bytes as `first`, so a missing frame returns before `first`
    // is dereferenced.
    if (!frame || frame->sampleRate != first->sampleRate || !in.Skip(frame->size)) return false;
    if (in.AtEnd() && reachesEnd) break;
  }
  return true;
}

// From a Xing, Info or VBRI header, which takes the place of the first frame's audio.
std::uint32_t NotedFrameCount(const Frame& frame, ByteReader in) {
  constexpr std::size_t kHeaderSize = 4;
  constexpr std::size_t kSideInfoSizes[2][2] = {{9, 17}, {17, 32}};
  constexpr std::uint32_t kHasFrameCount = 1;
  constexpr std::size_t kVbriOffset = 36;
  constexpr std::size_t kVbriBytesBeforeCount = 10;

  // Both headers are looked for at places counted from the start of the frame. For version 1
  // stereo this one is at 4 + 32 = 36.
  in.Seek(kHeaderSize + kSideInfoSizes[frame.isVersion1][frame.channels - 1]);
  if (in.SkipIf("Xing") || in.SkipIf("Info")) {
    // The flags come first; the count follows them only if its flag is set.
    return in.ReadU32BE().value_or(0) & kHasFrameCount ? in.ReadU32BE().value_or(0) : 0;
  }
  const bool isVbri = in.Seek(kVbriOffset) && in.SkipIf("VBRI") && in.Skip(kVbriBytesBeforeCount);
  return isVbri ? in.ReadU32BE().value_or(0) : 0;
}

AudioFormat StreamFormat(ByteReader start, std::uint64_t streamSize) {
  // BeginsStream has already parsed this frame, so it is there.
  const Frame frame = *ParseFrame(start);
  AudioFormat format;
  format.container = Container::Mp3;
  format.sampleRate = frame.sampleRate;
  format.channels = frame.channels;
  if (const std::uint64_t count = NotedFrameCount(frame, start)) {
    format.frames = count * frame.samples;
    // Seconds() needs the rate and the frame count set above. The first frame is left out, as it
    // holds the note and no audio.
    format.bitrate = 8.0 * static_cast<double>(streamSize - frame.size) / format.Seconds();
  } else {
    format.bitrate = frame.bitrate;
    // Assumes a constant bitrate: 1000000 bytes at 128 kbit/s and 44100 Hz give 2756250 sample
    // frames.
    format.frames = streamSize * 8 * frame.sampleRate / frame.bitrate;
  }
  return format;
}

}  // namespace

std::optional<AudioFormat> ReadMpegFormat(ByteSource& source, std::uint64_t begin,
                                          std::uint64_t end) {
  // The second round starts over at `begin` with a larger window, so a file with its stream at the
  // usual place needs just the small read.
  for (const std::uint64_t searchSize : kSearchSizes) {
    const std::string head = source.ReadAtMost(begin, std::min(searchSize, end - begin));
    for (ByteReader in(head); !in.AtEnd(); in.Skip(1)) {
      if (BeginsStream(in, begin + head.size() == end)) {
        // The new reader has the frame at position 0, as NotedFrameCount seeks from there. Junk in
        // front of the frame is taken off the stream's size.
        return StreamFormat(ByteReader(in.Rest()), end - begin - in.Position());
      }
    }
  }
  return std::nullopt;
}

}  // namespace host
