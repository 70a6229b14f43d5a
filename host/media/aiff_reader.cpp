#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/ascii.h"
#include "foundation/byte_reader.h"
#include "host/media/chunks.h"
#include "host/media/containers.h"

namespace host {
namespace {

constexpr std::size_t kMinFormatSize = 18;
constexpr std::size_t kSoundHeaderSize = 8;

struct Compression {
  std::string_view id;
  SampleEncoding encoding;
  bool bigEndian;
};

constexpr Compression kCompressions[] = {
    {"NONE", SampleEncoding::Signed, true},  {"twos", SampleEncoding::Signed, true},
    {"in24", SampleEncoding::Signed, true},  {"in32", SampleEncoding::Signed, true},
    {"sowt", SampleEncoding::Signed, false}, {"raw ", SampleEncoding::Unsigned, true},
    {"fl32", SampleEncoding::Float, true},   {"fl64", SampleEncoding::Float, true},
};

constexpr std::string_view kTextChunks[] = {"NAME", "AUTH", "ANNO", "(c) "};

// From an 80-bit floating-point number; 0 when it is out of range.
int ReadSampleRate(ByteReader& in) {
  constexpr int kExponentBias = 16383 + 63;
  const int exponent = *in.ReadU16BE() - kExponentBias;
  const double rate = std::round(std::ldexp(static_cast<double>(*in.ReadU64BE()), exponent));
  return rate <= INT_MAX ? static_cast<int>(rate) : 0;
}

std::optional<AudioFormat> ReadFormat(ByteSource& source, const ChunkList& list) {
  const Chunk* common = list.Find("COMM");
  const Chunk* sound = list.Find("SSND");
  if (!common || !sound) return std::nullopt;
  const std::string data = common->Read(source);
  if (data.size() < kMinFormatSize) return std::nullopt;

  ByteReader in(data);
  AudioFormat format;
  format.container = Container::Aiff;
  format.channels = *in.ReadU16BE();
  const std::uint64_t frames = *in.ReadU32BE();
  format.bitsPerSample = *in.ReadU16BE();
  format.sampleRate = ReadSampleRate(in);

  const std::string_view id = list.formType == "AIFC" ? in.TakeText(4).value_or("") : "NONE";
  const auto compression = std::ranges::find_if(
      kCompressions, [&](const Compression& known) { return EqualsNoCase(known.id, id); });
  if (compression == std::end(kCompressions)) return std::nullopt;

  const auto gap = ByteReader(source.ReadAtMost(sound->offset, kSoundHeaderSize)).ReadU32BE();
  const auto offset = std::min(sound->offset + kSoundHeaderSize + gap.value_or(0), sound->End());
  const int width = (format.bitsPerSample + 7) / 8;
  const auto size = std::min(sound->End() - offset, frames * format.channels * width);
  const SampleData samples{compression->encoding, compression->bigEndian, width, offset, size};
  if (format.sampleRate < 1 || !SetSampleData(format, samples)) return std::nullopt;
  return format;
}

std::vector<Cue> ReadMarkers(std::string_view chunk, double sampleRate) {
  std::vector<Cue> cues;
  ByteReader in(chunk);
  for (int count = in.ReadU16BE().value_or(0); count > 0; --count) {
    const auto id = in.ReadU16BE();
    const auto frame = in.ReadU32BE();
    const auto length = in.ReadU8();
    const auto name = length ? in.TakeText(*length) : std::nullopt;
    if (!id || !frame || !name) break;
    in.Skip(in.Position() % 2);
    cues.push_back({*id, *frame / sampleRate, *frame / sampleRate, ChunkText(*name)});
  }
  return cues;
}

}  // namespace

std::optional<MediaFile> ReadAiff(ByteSource& source) {
  const auto list = ListFileChunks(source, "FORM", ByteOrder::Big);
  if (!list || (list->formType != "AIFF" && list->formType != "AIFC")) return std::nullopt;
  const auto format = ReadFormat(source, *list);
  if (!format) return std::nullopt;

  MediaFile file{*format, {}};
  for (const Chunk& chunk : list->chunks) {
    if (chunk.Is("MARK")) file.cues = ReadMarkers(chunk.Read(source), format->sampleRate);
    if (std::ranges::count(kTextChunks, chunk.id) > 0) {
      file.tags.Insert("IFF:" + chunk.id, ChunkText(chunk.Read(source)));
    }
    ReadCommonTagChunk(source, chunk, file.tags);
  }
  return file;
}

}  // namespace host
