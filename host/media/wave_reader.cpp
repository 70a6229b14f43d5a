/*
 * Reads the sample format, cue points and tags of a WAV file from its list of chunks. ReadWave
 * needs a usable "fmt " chunk and a data chunk, and gives up without them. The cues come next, as
 * they need the sample rate to turn frames into seconds. Then the chunks are visited in file
 * order, and the readers for INFO, bext and acid add their keys to one shared tag list. The
 * offsets in bext and acid are the ones the editor writes to.
 */
#include <bit>
#include <map>

#include "foundation/byte_reader.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "host/media/chunks.h"
#include "host/media/containers.h"
#include "host/media/wave_layout.h"
#include "tags/time_reference.h"

namespace host {
namespace {

constexpr std::uint16_t kIntegerFormat = 1;
constexpr std::uint16_t kFloatFormat = 3;
constexpr std::uint16_t kExtensibleFormat = 0xFFFE;
constexpr std::size_t kMinFormatSize = 16;

std::optional<AudioFormat> ReadFormat(std::string_view chunk, const Chunk& data) {
  // The fields up to the bits per sample take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, so the reads for
  // them can be dereferenced.
  if (chunk.size() < kMinFormatSize) return std::nullopt;
  ByteReader in(chunk);
  AudioFormat format;
  format.container = Container::Wave;
  std::uint16_t tag = *in.ReadU16LE();
  format.channels = *in.ReadU16LE();
  format.sampleRate = static_cast<int>(*in.ReadU32LE());
  in.Skip(4);  // Bytes per second.
  const int frameSize = *in.ReadU16LE();
  format.bitsPerSample = *in.ReadU16LE();

  // The extended form keeps the real format tag behind the extension's size, the valid bits and
  // the channel mask. If it is cut off, the tag is 0 or stays extensible, and the file is refused
  // below. Valid bits of 0 leave the earlier number in place.
  if (tag == kExtensibleFormat && in.Skip(2)) {
    if (const int validBits = in.ReadU16LE().value_or(0)) format.bitsPerSample = validBits;
    in.Skip(4);  // The channel mask.
    tag = in.ReadU16LE().value_or(0);
  }
  if (tag != kIntegerFormat && tag != kFloatFormat) return std::nullopt;
  // Channels are tested for zero first, since the remainder would otherwise divide by it.
  if (format.channels == 0 || frameSize % format.channels != 0) return std::nullopt;

  // The width comes from the frame, not from the bits: 20-bit stereo in frames of 6 bytes has 3
  // bytes per sample. WAV stores one-byte integers unsigned and wider ones signed.
  const int width = frameSize / format.channels;
  const SampleEncoding integer = width == 1 ? SampleEncoding::Unsigned : SampleEncoding::Signed;
  const SampleEncoding encoding = tag == kFloatFormat ? SampleEncoding::Float : integer;
  if (!SetSampleData(format, {encoding, false, width, data.offset, data.size})) return std::nullopt;
  return format;
}

void StoreText(std::string_view key, std::string_view bytes, TagList& tags) {
  if (std::string text = ChunkText(bytes); !text.empty()) tags.Insert(key, std::move(text));
}

void ReadInfo(std::string_view chunk, TagList& tags) {
  MemorySource list(chunk);
  // Items are taken from a damaged list too, as far as it could be listed; the editor refuses such
  // a list.
  for (const Chunk& item : ListSubchunks(list).chunks) {
    StoreText("INFO:" + item.id, item.Read(list), tags);
  }
}

void ReadBext(std::string_view chunk, TagList& tags) {
  ByteReader in(chunk);
  const auto timeReference = in.Seek(kBextTimeReferenceOffset) ? in.ReadU64LE() : std::nullopt;
  // A chunk that ends before byte 346 gives no tags at all. This also keeps the offsets below, 330
  // at most, inside the chunk, where substr would otherwise throw.
  if (!timeReference) return;
  tags.Insert(kBwfTimeReferenceKey, std::to_string(*timeReference));
  for (const auto& [key, offset, size] : kBextTextFields) {
    StoreText(key, chunk.substr(offset, size), tags);
  }
  // The coding history has no fixed size and takes the rest of the chunk after byte 602.
  if (in.Seek(kBextFixedSize)) StoreText("BWF:CodingHistory", AsText(in.Rest()), tags);
}

void ReadAcid(std::string_view chunk, TagList& tags) {
  constexpr std::uint32_t kOneShot = 1;  // Its tempo is only a default.
  constexpr float kMaxTempo = 10000;
  ByteReader in(chunk);
  if ((in.ReadU32LE().value_or(0) & kOneShot) || !in.Seek(kAcidTempoOffset)) return;
  const auto tempo = std::bit_cast<float>(in.ReadU32LE().value_or(0));
  // This also turns away a NaN, for which both comparisons are false.
  if (tempo > 0 && tempo < kMaxTempo) {
    tags.Insert(kAcidTempoKey, TrimTrailingZeros(Format("%.3f", tempo)));
  }
}

struct CueDetails {
  std::string name;
  std::uint32_t frames = 0;
};

// Names and lengths come in separate items that share a cue id. Either may be missing or come
// first, so both fill in the same map entry. An item too short for an id is skipped.
std::map<std::uint32_t, CueDetails> ReadCueDetails(std::string_view chunk) {
  std::map<std::uint32_t, CueDetails> details;
  MemorySource list(chunk);
  for (const Chunk& item : ListSubchunks(list).chunks) {
    const std::string data = item.Read(list);
    ByteReader in(data);
    const auto id = in.ReadU32LE();
    if (id && item.Is("labl")) details[*id].name = ChunkText(AsText(in.Rest()));
    if (id && item.Is("ltxt")) details[*id].frames = in.ReadU32LE().value_or(0);
  }
  return details;
}

// The sample rate must be positive, which ReadWave checks beforehand.
std::vector<Cue> ReadCues(ByteSource& source, const ChunkList& list, double sampleRate) {
  constexpr std::size_t kPointSize = 24;
  constexpr std::size_t kFrameOffset = 20;
  const Chunk* points = list.Find("cue ");
  if (!points) return {};
  const Chunk* labels = list.Find("adtl");
  auto details = ReadCueDetails(labels ? labels->Read(source) : "");

  std::vector<Cue> cues;
  const std::string data = points->Read(source);
  ByteReader in(data);
  const std::uint32_t count = in.ReadU32LE().value_or(0);
  // The stored count is only an upper limit. With a count of 5 but 60 bytes left, two whole points
  // of 24 bytes are read.
  while (cues.size() < count && in.Remaining() >= kPointSize) {
    ByteReader point(*in.Take(kPointSize));
    const std::uint32_t id = *point.ReadU32LE();
    point.Seek(kFrameOffset);
    // As a double, the sum with the length below cannot wrap around as 32-bit numbers would.
    const double frame = *point.ReadU32LE();
    // A cue without details gets an empty entry here, and so no name and an end equal to its
    // start.
    const auto& [name, frames] = details[id];
    // At 44100 Hz, frame 44100 with a length of 22050 runs from 1.0 to 1.5 seconds.
    cues.push_back({static_cast<int>(id), frame / sampleRate, (frame + frames) / sampleRate, name});
  }
  return cues;
}

}  // namespace

std::optional<MediaFile> ReadWave(ByteSource& source) {
  auto list = ListFileChunks(source, "RIFF", ByteOrder::Little);
  // RF64 is the variant for files too large for 32-bit sizes, and it holds the same chunks.
  if (!list) list = ListFileChunks(source, "RF64", ByteOrder::Little);
  if (!list || list->formType != "WAVE") return std::nullopt;
  const Chunk* formatChunk = list->Find("fmt ");
  const Chunk* data = list->Find("data");
  const auto format =
      formatChunk && data ? ReadFormat(formatChunk->Read(source), *data) : std::nullopt;
  if (!format || format->sampleRate < 1) return std::nullopt;

  MediaFile file{*format, ReadCues(source, *list, format->sampleRate)};
  for (const Chunk& chunk : list->chunks) {
    if (chunk.Is("INFO")) ReadInfo(chunk.Read(source), file.tags);
    if (chunk.Is("bext")) ReadBext(chunk.Read(source), file.tags);
    if (chunk.Is("acid")) ReadAcid(chunk.Read(source), file.tags);
    ReadCommonTagChunk(source, chunk, file.tags);
  }
  return file;
}

}  // namespace host
