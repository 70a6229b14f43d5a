/*
 * Builds WAV files from the inside out: samples become a data chunk, which follows the format
 * chunk and an optional title, and a RIFF header goes around them.
 */
#include "tests/support/wave_file.h"

namespace {

enum class SampleType : int16_t { Integer = 1, Float = 3 };

struct WaveFormat {
  SampleType type;
  int16_t sampleBytes;
  int rate;
  int16_t channels;
};

template <class Value>
std::string Bytes(Value value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A chunk's size leaves out the byte that pads an odd body.
std::string Chunk(const std::string& id, std::string body) {
  // Taken before the padding: a body of 3 bytes gives size 3 and a chunk of 12 bytes.
  const auto size = static_cast<uint32_t>(body.size());
  if (body.size() % 2) body += '\0';
  return id + Bytes(size) + body;
}

// Each value's type sets the width of its field, hence the casts. 16-bit stereo at 48000 gives 4
// bytes a frame, 192000 bytes a second and 16 bits a sample.
std::string FormatChunk(const WaveFormat& format) {
  const auto frameBytes = static_cast<int16_t>(format.sampleBytes * format.channels);
  return Chunk("fmt ", Bytes(format.type) + Bytes(format.channels) + Bytes(format.rate) +
                           Bytes(frameBytes * format.rate) + Bytes(frameBytes) +
                           Bytes(static_cast<int16_t>(8 * format.sampleBytes)));
}

std::string Riff(const std::string& chunks) {
  // The size counts "WAVE" and the chunks, not the eight bytes before them.
  return "RIFF" + Bytes(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

}  // namespace

std::string WaveFile(const std::vector<double>& samples, int rate, int16_t channels,
                     const std::string& title) {
  std::string data;
  // 0.5 becomes 16384 and -1 becomes -32768.
  for (const double sample : samples) data += Bytes(static_cast<int16_t>(sample * 32768));
  std::string chunks = FormatChunk({SampleType::Integer, 2, rate, channels});
  if (!title.empty()) chunks += Chunk("LIST", "INFO" + Chunk("INAM", title + '\0'));
  return Riff(chunks + Chunk("data", data));
}

std::string FloatWaveFile(const std::vector<double>& samples, int rate, int16_t channels) {
  std::string data;
  for (const double sample : samples) data += Bytes(static_cast<float>(sample));
  return Riff(FormatChunk({SampleType::Float, 4, rate, channels}) + Chunk("data", data));
}
