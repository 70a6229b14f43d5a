/*
 * Reads sources from start to end and writes stretches of them as float WAV files. RenderSection
 * wraps the file in a section, collects its samples through ForEachBlock and puts the header in
 * front once their size is known. The file is written in one go at the end, so the earlier checks
 * can give up without leaving anything behind.
 */
#include "host/audio/render.h"

#include <bit>
#include <vector>

#include "foundation/format.h"
#include "foundation/path.h"
#include "host/audio/media_sources.h"
#include "host/audio/whole_file.h"

namespace host {
namespace {

constexpr int kBlockFrames = 4096;
constexpr int kMostCopies = 999;
// A render is put together in memory.
constexpr double kMostRenderedBytes = 1 << 30;

std::string LittleEndian(uint32_t value, int bytes) {
  std::string text;
  // The lowest byte comes first: 0x1234 in 2 bytes is 34 12.
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> 8 * i);
  return text;
}

std::string FloatWaveHeader(int channels, int sampleRate, size_t dataBytes) {
  constexpr int kFloatFormat = 3;
  const uint32_t frameBytes = channels * sizeof(float);
  const std::string format = LittleEndian(kFloatFormat, 2) + LittleEndian(channels, 2) +
                             LittleEndian(sampleRate, 4) +
                             LittleEndian(sampleRate * frameBytes, 4) +
                             LittleEndian(frameBytes, 2) + LittleEndian(8 * sizeof(float), 2);
  const std::string chunks =
      "WAVEfmt " + LittleEndian(format.size(), 4) + format + "data" + LittleEndian(dataBytes, 4);
  // The size after RIFF leaves out the first 8 bytes. The chunks here take 36, so 1000 bytes of
  // samples give 1036.
  return "RIFF" + LittleEndian(chunks.size() + dataBytes, 4) + chunks;
}

}  // namespace

void ForEachBlock(PCM_source& source, double sampleRate,
                  const std::function<void(std::span<const double>)>& consume) {
  SourceBlockRequest request;
  request.sampleRate = sampleRate;
  request.channels = source.ChannelCount();
  request.framesWanted = kBlockFrames;
  std::vector<double> samples(static_cast<size_t>(kBlockFrames) * request.channels);
  request.samples = samples.data();
  for (int64_t frame = 0;; frame += request.framesDelivered) {
    // Worked out from the frame count each time, so rounding errors do not add up over a long
    // source.
    request.startTime = request.secondTime = frame / sampleRate;
    source.ReadBlock(&request);
    // Only an empty block ends the loop; a short one is handed over and reading goes on behind it.
    // The buffer is reused, so the consumer must not keep the span.
    if (request.framesDelivered == 0) return;
    consume(std::span(samples).first(request.framesDelivered * request.channels));
  }
}

bool RenderSection(const std::string& sourcePath, const std::string& targetPath, double start,
                   double end, double rate) {
  SourcePtr file = OpenAudioFile(sourcePath);
  // Put as a negated condition so that a NaN, which fails every comparison, is refused as well.
  if (!file || !(start >= 0.0 && end > start && rate > 0.0)) return false;
  const double length = file->LengthSeconds();
  // At rate 2 a 48000 Hz file is read at 24000 Hz. The header still says 48000, so it plays in
  // half the time and an octave higher.
  const double readRate = file->SampleRateHz() / rate;
  const SourcePtr section =
      MakeSection(std::move(file), start * length, (end - start) * length, false);
  const int channels = section->ChannelCount();
  // Four bytes per sample: stereo at 48000 Hz takes 384000 bytes a second and reaches the limit
  // after some 46 minutes.
  if (section->LengthSeconds() * readRate * channels * sizeof(float) > kMostRenderedBytes)
    return false;

  std::string contents;
  ForEachBlock(*section, readRate, [&](std::span<const double> samples) {
    for (const double sample : samples) {
      contents += LittleEndian(std::bit_cast<uint32_t>(static_cast<float>(sample)), sizeof(float));
    }
  });
  if (contents.empty()) return false;
  const auto sampleRate = static_cast<int>(section->SampleRateHz());
  contents.insert(0, FloatWaveHeader(channels, sampleRate, contents.size()));
  return WriteFileContents(targetPath, contents);
}

std::string MediaCopyName(std::string_view sourcePath, const char* suffix) {
  if (sourcePath.empty()) return {};
  const std::string stem(WithoutExtension(sourcePath));
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    std::string name = Format("%s %s %03d.wav", stem.c_str(), suffix, copy);
    std::error_code error;
    // A name that cannot be checked is passed over like one in use. With all 999 gone, the result
    // is empty.
    if (!std::filesystem::exists(NativePath(name), error) && !error) return name;
  }
  return {};
}

}  // namespace host
