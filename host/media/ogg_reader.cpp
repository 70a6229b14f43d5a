/*
 * Reads the format, length and tags of an Ogg Vorbis file without decoding audio. ReadOggVorbis
 * first lets ReadStreamHeaders join the first two packets of the file's first stream from its
 * pages; one gives the format, the other the comments. The stream number found there then lets
 * LastPosition search the end of the file for the stream's final page, whose position is the
 * length in frames. Both searches rely on ParsePageHeader to tell a page from other bytes.
 */
#include <algorithm>
#include <numeric>

#include "foundation/byte_reader.h"
#include "host/media/containers.h"
#include "tags/vorbis_comments.h"

namespace host {
namespace {

constexpr std::string_view kSignature = "OggS";
constexpr std::size_t kFixedHeaderSize = 27;
constexpr std::uint8_t kFullSegment = 255;  // Its packet goes on in the next segment.
constexpr std::size_t kMaxHeaderSize = kFixedHeaderSize + 255;
// A header of at most 27 + 255 = 282 bytes and a body of at most 255 * 255 = 65025 make 65307.
constexpr std::uint64_t kMaxPageSize = kMaxHeaderSize + 255 * kFullSegment;
// All bits set marks a page on which no packet ends, so it says nothing about the length.
constexpr std::uint64_t kNoPosition = UINT64_MAX;

struct PageHeader {
  std::uint64_t position;  // In frames, at the end of the page.
  std::uint32_t stream;
  ByteSpan segmentSizes;

  std::uint64_t Size() const { return kFixedHeaderSize + segmentSizes.size(); }
  std::uint64_t BodySize() const {
    // The 0 makes this an int sum, which is wide enough for the largest body of 65025 bytes.
    return std::accumulate(segmentSizes.begin(), segmentSizes.end(), 0);
  }
};

std::optional<PageHeader> ParsePageHeader(std::string_view bytes) {
  ByteReader in(bytes);
  // The fixed fields take 4 + 1 + 1 + 8 + 4 + 8 + 1 = 27 bytes, so after this check the reads
  // below can be dereferenced. The segment table behind them may still be cut off, which Take
  // reports.
  if (bytes.size() < kFixedHeaderSize || !in.SkipIf(kSignature) || in.ReadU8() != 0)
    return std::nullopt;
  in.Skip(1);  // Flags.
  const std::uint64_t position = *in.ReadU64LE();
  const std::uint32_t stream = *in.ReadU32LE();
  in.Skip(8);  // Page number and checksum.
  const auto segmentSizes = in.Take(*in.ReadU8());
  if (!segmentSizes) return std::nullopt;
  return PageHeader{position, stream, *segmentSizes};
}

// The two packets that begin the file's first stream; they are cut or empty in a damaged file.
struct StreamHeaders {
  std::optional<std::uint32_t> stream;
  std::string packets[2];
};

// A segment shorter than 255 ends its packet: 300 bytes are stored as 255 and 45, and exactly 255
// bytes as 255 and 0. A packet may run over several pages, so its text is appended piece by piece.
StreamHeaders ReadStreamHeaders(ByteSource& source) {
  StreamHeaders headers;
  std::size_t packet = 0;
  for (std::uint64_t offset = 0; packet < std::size(headers.packets);) {
    const std::string bytes = source.ReadAtMost(offset, kMaxHeaderSize);
    const auto page = ParsePageHeader(bytes);
    const auto body = page ? source.Read(offset + page->Size(), page->BodySize()) : std::nullopt;
    if (!body) break;
    offset += page->Size() + body->size();
    if (!headers.stream) headers.stream = page->stream;
    // The offset has already moved on, so a page of another stream is skipped whole.
    if (headers.stream != page->stream) continue;

    ByteReader in(*body);
    for (const std::uint8_t size : page->segmentSizes) {
      // The second packet may end in mid-page. Later segments are then counted but not taken, and
      // the outer loop stops after this page.
      if (packet < std::size(headers.packets)) headers.packets[packet] += *in.TakeText(size);
      if (size != kFullSegment) ++packet;
    }
  }
  return headers;
}

std::uint64_t LastPosition(ByteSource& source, std::uint32_t stream) {
  // Twice the largest page, 130614 bytes, leaves room to go back past a last page that has no
  // position.
  const std::uint64_t tailSize = std::min(source.Size(), 2 * kMaxPageSize);
  const std::string bytes = source.ReadAtMost(source.Size() - tailSize, tailSize);
  const std::string_view tail = bytes;
  // Searches backwards, since the latest fitting page has the length. The signature can also turn
  // up inside packet data, so a match counts only if it parses as a header of this stream.
  for (auto at = tail.rfind(kSignature); at != tail.npos;
       at = tail.substr(0, at).rfind(kSignature)) {
    const auto page = ParsePageHeader(tail.substr(at));
    if (page && page->stream == stream && page->position != kNoPosition) return page->position;
  }
  return 0;
}

std::optional<AudioFormat> ReadIdentification(std::string_view packet) {
  constexpr std::size_t kPacketSize = 30;
  ByteReader in(packet);
  if (packet.size() < kPacketSize || !in.SkipIf("\1vorbis") || in.ReadU32LE() != 0u)
    return std::nullopt;
  AudioFormat format;
  format.container = Container::OggVorbis;
  format.channels = *in.ReadU8();
  format.sampleRate = static_cast<int>(*in.ReadU32LE());
  in.Skip(4);  // The highest bitrate; the nominal one follows.
  // An encoder may leave the nominal bitrate unset as zero or a negative number. Both become 0,
  // which makes ReadOggVorbis work out an average.
  format.bitrate = std::max(static_cast<std::int32_t>(*in.ReadU32LE()), 0);
  if (format.channels < 1 || format.sampleRate < 1) return std::nullopt;
  return format;
}

}  // namespace

std::optional<MediaFile> ReadOggVorbis(ByteSource& source) {
  const auto [stream, packets] = ReadStreamHeaders(source);
  auto format = ReadIdentification(packets[0]);
  if (!format) return std::nullopt;
  // The stream number is set here: a packet gets its bytes only after ReadStreamHeaders has noted
  // the stream, and an empty packet fails ReadIdentification.
  format->frames = LastPosition(source, *stream);
  // The average over the whole file: 1,000,000 bytes lasting 50 seconds give 160,000 bits per
  // second. Without frames there is no duration to divide by.
  if (format->bitrate == 0 && format->frames > 0) {
    format->bitrate = 8.0 * static_cast<double>(source.Size()) / format->Seconds();
  }

  MediaFile file{*format, {}};
  if (ByteReader in(packets[1]); in.SkipIf("\3vorbis")) Vorbis_ReadComments(in.Rest(), file.tags);
  // Encoded as text and spread over pages, the picture has no range in the file to offer.
  if (std::string* picture = file.tags.Find("VORBIS:METADATA_BLOCK_PICTURE")) {
    *picture = kTagBinaryPlaceholder;
  }
  return file;
}

}  // namespace host
